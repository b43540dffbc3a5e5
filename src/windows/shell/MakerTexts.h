#pragma once
// The maker's texts and addresses of the about box and the software notice, kept together.
// The addresses lie in the reserved example domain.
namespace dunmor::maker {

inline constexpr const char* kWebPage = "https://www.pexor.example/";
// The update page is this folder followed by the program's short name and ".htm".
inline constexpr const char* kUpdateFolder = "https://www.pexor.example/updates/";
inline constexpr const char* kSupportAddress = "support@pexor.example";

inline constexpr const char* kAuthorLine = "Written by the Pexor Dunmor team - support@pexor.example";
inline constexpr const char* kRightsLine = "Copyright (c) 2026 Pexor. All rights reserved.";

inline constexpr const char* kDisclaimer =
    "This program is provided as it is, without warranty of any kind, expressed or implied, "
    "including fitness for a particular purpose. The whole risk as to the quality and "
    "results of the program lies with the user.";
inline constexpr const char* kDisclaimer1 =
    "In no event will the maker be liable for any damages, including lost data or lost "
    "profits, arising out of the use of, or the inability to use, this program. Check "
    "results that matter against an independent method.";

// The software notice. The release statement's last line is short: the program's name and
// the release reference continue it.
inline constexpr const char* kReleaseStatement =
    "This copy of the program is released by Pexor for the analysis of grain-size data\n"
    "in research, teaching and practical work. It may be used and passed on free of\n"
    "charge. This copy is";
inline constexpr const char* kReleaseLabel = "release";
inline constexpr const char* kReleaseNumber = "2026.1";
inline constexpr const char* kUseNotice =
    "You may install and use this program on any number of computers, and copy it for others, "
    "provided that every copy is complete and unchanged and carries this notice. You may not "
    "sell it or include it in a product for sale without the written consent of Pexor. "
    "Results obtained with the program may be published freely; a mention of the program "
    "and its release is appreciated. The program is supplied without warranty, and the user "
    "is responsible for checking that its results suit the purpose they are used for.";
inline constexpr const char* kModifiedRemark =
    "A modified version must be named differently, must say that it was modified and by whom, "
    "and is not supported by Pexor.";

}  // namespace dunmor::maker
