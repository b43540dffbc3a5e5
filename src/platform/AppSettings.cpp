/*
 * Reads and writes the program's settings under the kAppName section, turning each stored text
 * into the type its reader needs. Every getter passes a name constant and the text to use when
 * nothing is stored to Read. Every setter goes to one of three Write overloads, and each of those
 * forwards to the services when the object was built with them and to the store otherwise.
 * Check-box values go through Tick, which accepts only texts that round to 1 or 0.
 */
#include "platform/AppSettings.h"

#include <cmath>

#include "common/AppInfo.h"
#include "common/NumVal.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace dunmor {

namespace {

// Keys within the section; a reader finds a stored value only under the same name it was written
// with.
constexpr const char* kDataPath = "DataPath";
constexpr const char* kPrintPreviewSize = "PrintPreviewSize";
constexpr const char* kFastPrint = "FastPrint";
constexpr const char* kUpdate = "Update";
constexpr const char* kUpdateDate = "UpdateDate";
constexpr const char* kShowScan = "ShowScan";

// The texts read when nothing is stored.
constexpr const char* kDefaultPreviewSize = "6060";
constexpr const char* kDefaultFastPrint = "1";
constexpr const char* kDefaultUpdate = "0";
constexpr const char* kDefaultShowScan = "0";

}  // namespace

const char* AppSettings::Name(Place place)
{
    // Each window edge or extent has its own key; "" comes back only for a value outside the four
    // enumerators.
    switch (place) {
    case Place::Left: return "MainLeft";
    case Place::Top: return "MainTop";
    case Place::Width: return "MainWidth";
    case Place::Height: return "MainHeight";
    }
    return "";
}

std::optional<bool> AppSettings::Tick(const QString& text)
{
    // NumVal's number for the text is rounded to the nearest whole number first, so a text NumVal
    // reads as 0.6 ticks the box, and one read as 2 or -1 gives no answer.
    const double v = std::nearbyint(NumVal(text.toStdString()));
    if (v == 1) return true;
    if (v == 0) return false;
    return std::nullopt;
}

std::optional<double> AppSettings::MainPlace(Place place, double def) const
{
    // The default goes in as the text the store would write for that float, so an absent value is
    // parsed by the same whole-number rule as a stored one.
    const QString text = Read(Name(place), SettingsStore::TextOf(static_cast<float>(def)));
    return ParseWholeNumber(text.toStdString(), DecimalSeparator());
}

void AppSettings::SetMainPlace(Place place, float twips) { Write(Name(place), twips); }

QString AppSettings::DataPath() const { return Read(kDataPath, QString()); }
void AppSettings::SetDataPath(const QString& folder) { Write(kDataPath, folder); }

QString AppSettings::PrintPreviewSize() const { return Read(kPrintPreviewSize, kDefaultPreviewSize); }
void AppSettings::SetPrintPreviewSize(const QString& text) { Write(kPrintPreviewSize, text); }

// Tick accepts only texts rounding to 1 or 0, while FastPrint below counts any nonzero number as
// on, so a stored 2 is on for printing but leaves the tick undecided.
std::optional<bool> AppSettings::FastPrintTick() const { return Tick(Read(kFastPrint, kDefaultFastPrint)); }
bool AppSettings::FastPrint() const { return NumVal(Read(kFastPrint, kDefaultFastPrint).toStdString()) != 0; }
void AppSettings::SetFastPrintTick(bool ticked) { Write(kFastPrint, QString(ticked ? "1" : "0")); }
void AppSettings::SetFastPrint(bool on) { Write(kFastPrint, on); }

std::optional<bool> AppSettings::UpdateTick() const { return Tick(Read(kUpdate, kDefaultUpdate)); }
// An exact text match, unlike UpdateTick's rounding: a stored text that rounds to 1 but is not
// exactly "1" ticks the box yet does not run the reminder.
bool AppSettings::UpdateReminderOn() const { return Read(kUpdate, kDefaultUpdate) == "1"; }
void AppSettings::SetUpdateTick(bool ticked) { Write(kUpdate, QString(ticked ? "1" : "0")); }

QString AppSettings::UpdateDate(const QString& def) const { return Read(kUpdateDate, def); }
void AppSettings::SetUpdateDate(const QString& date) { Write(kUpdateDate, date); }

std::optional<bool> AppSettings::ShowScanTick() const { return Tick(Read(kShowScan, kDefaultShowScan)); }

QString AppSettings::Read(const char* name, const QString& def) const
{
    // The constructors set exactly one of the two pointers, so whichever is non-null serves every
    // read and write.
    return services_ ? services_->ReadSetting(kAppName, name, def) : store_->ReadSetting(kAppName, name, def);
}

void AppSettings::Write(const char* name, const QString& value)
{
    if (services_) services_->WriteSetting(kAppName, name, value);
    else store_->WriteSetting(kAppName, name, value);
}

void AppSettings::Write(const char* name, float value)
{
    if (services_) services_->WriteSetting(kAppName, name, value);
    else store_->WriteSetting(kAppName, name, value);
}

void AppSettings::Write(const char* name, bool value)
{
    if (services_) services_->WriteSetting(kAppName, name, value);
    else store_->WriteSetting(kAppName, name, value);
}

}  // namespace dunmor
