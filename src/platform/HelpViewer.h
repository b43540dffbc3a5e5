#pragma once
// The program's help window: shows the help file (HTML) beside the program.
#include <QString>

class QWidget;

namespace dunmor {

class HelpViewer {
public:
    static constexpr int kQuit = 2;      // closes the help window
    static constexpr int kContents = 3;  // shows the contents

    // Carries out a help command for the file; false when the file cannot be shown.
    static bool Command(QWidget* owner, const QString& helpFile, int command);
    // The help window, while it is open (for tests); nullptr otherwise.
    static QWidget* Window();
};

}  // namespace dunmor
