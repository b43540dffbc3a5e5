#pragma once
// The program's settings: every value of the section AppName, each with its type and the text
// read when none is stored, in one place. Reading and writing go through the services (the
// first value in a run that cannot be kept is told to the user) or straight to a store.
#include <QString>
#include <optional>

namespace dunmor {

class Services;
class SettingsStore;

class AppSettings {
public:
    explicit AppSettings(Services& services) : services_(&services) {}
    explicit AppSettings(SettingsStore& store) : store_(&store) {}

    // "MainLeft", "MainTop", "MainWidth", "MainHeight": the main window's place and size in
    // twips, stored as single-precision numbers. def stands for a value not stored; nothing
    // when the stored text is not a whole number.
    enum class Place { Left, Top, Width, Height };
    std::optional<double> MainPlace(Place place, double def) const;
    void SetMainPlace(Place place, float twips);
    static const char* Name(Place place);

    // "DataPath": the data folder with a trailing separator; "" when none is stored.
    QString DataPath() const;
    void SetDataPath(const QString& folder);

    // "PrintPreviewSize": the print window's width in twips, kept as the text given ("6060"
    // when none is stored); the reader decides what a text that is no number means.
    QString PrintPreviewSize() const;
    void SetPrintPreviewSize(const QString& text);

    // "FastPrint": fast printing, on when none is stored. The preferences keep it as a check
    // box's tick ("1" or "0"), the print window as a Boolean ("True" or "False"); either form
    // reads back both ways.
    std::optional<bool> FastPrintTick() const;
    bool FastPrint() const;  // on for any value that is not 0
    void SetFastPrintTick(bool ticked);
    void SetFastPrint(bool on);

    // "Update": the update reminder, a check box's tick ("1" or "0"), off when none is stored.
    // The reminder itself runs only on the stored text "1".
    std::optional<bool> UpdateTick() const;
    bool UpdateReminderOn() const;
    void SetUpdateTick(bool ticked);

    // "UpdateDate": the date text of the last update check; def when none is stored.
    QString UpdateDate(const QString& def) const;
    void SetUpdateDate(const QString& date);

    // "ShowScan": a check box's tick, off when none is stored; this program never writes it.
    std::optional<bool> ShowScanTick() const;

    // A stored text as a check box's tick: rounded to a whole number, 1 ticks the box and 0
    // leaves it empty; any other value is none of the two.
    static std::optional<bool> Tick(const QString& text);

private:
    QString Read(const char* name, const QString& def) const;
    void Write(const char* name, const QString& value);
    void Write(const char* name, float value);
    void Write(const char* name, bool value);

    Services* services_ = nullptr;
    SettingsStore* store_ = nullptr;
};

}  // namespace dunmor
