// The settings store: settings by section, and the raw key operations over the same tree.
#include <QFile>
#include <QSettings>

#include "DecimalSeparator.h"
#include "frmMain_Fixture.h"
#include "common/NumVal.h"
#include "common/RunError.h"
#include "platform/AppSettings.h"
#include "platform/SettingsStore.h"

using namespace dunmor;

namespace {

class Settings : public test::WindowTest {};

// The file of the current user's settings, as the store keeps it.
QString SettingsFile()
{
    return QDir::toNativeSeparators(QSettings(QSettings::IniFormat, QSettings::UserScope, "Pexor", "Dunmor").fileName());
}

TEST_F(Settings, ValuesReadBackAsTheSameText)
{
    SettingsStore store;
    EXPECT_EQ(store.ReadSetting("Dunmor", "Missing", "dflt"), "dflt");
    EXPECT_EQ(store.ReadSetting("Dunmor", "Missing", 2.5), "2.5");
    EXPECT_EQ(store.ReadSetting("Dunmor", "Missing", true), "True");

    store.WriteSetting("Dunmor", "DataPath", QString("/home/u/Documents/Pexor/Dunmor/"));
    store.WriteSetting("Dunmor", "Update", 1);
    store.WriteSetting("Dunmor", "FastPrint", true);
    store.WriteSetting("Dunmor", "ShowScan", false);
    store.WriteSetting("Dunmor", "MainLeft", 1234.5f);
    store.WriteSetting("Dunmor", "UpdateDate", "12/15/2026");
    store.WriteSetting("Dunmor", "List", "a, b, \"c\"");
    store.WriteSetting("Other", "MainLeft", 7.0f);

    SettingsStore again;  // a new store reads what the last one wrote
    EXPECT_EQ(again.ReadSetting("Dunmor", "DataPath"), "/home/u/Documents/Pexor/Dunmor/");
    EXPECT_EQ(again.ReadSetting("Dunmor", "Update"), "1");
    EXPECT_EQ(again.ReadSetting("Dunmor", "FastPrint"), "True");
    EXPECT_EQ(again.ReadSetting("Dunmor", "ShowScan"), "False");
    EXPECT_EQ(NumVal(again.ReadSetting("Dunmor", "FastPrint").toStdString()), 1);
    EXPECT_EQ(NumVal(again.ReadSetting("Dunmor", "ShowScan").toStdString()), 0);
    EXPECT_EQ(again.ReadSetting("Dunmor", "MainLeft"), "1234.5");
    EXPECT_EQ(again.ReadSetting("Dunmor", "UpdateDate"), "12/15/2026");
    EXPECT_EQ(again.ReadSetting("Dunmor", "List"), "a, b, \"c\"");
    EXPECT_EQ(again.ReadSetting("Other", "MainLeft"), "7");
}

TEST_F(Settings, NumbersUseTheDecimalSeparator)
{
    test::UseDecimalSeparator comma(',');
    SettingsStore store;
    store.WriteSetting("Dunmor", "PrintPreviewSize", 6502.25f);
    EXPECT_EQ(store.ReadSetting("Dunmor", "PrintPreviewSize"), "6502,25");
    EXPECT_EQ(NumVal(store.ReadSetting("Dunmor", "PrintPreviewSize").toStdString()), 6502.25f);
}

TEST_F(Settings, SectionLivesUnderTheMakersKey)
{
    SettingsStore store;
    store.WriteSetting("Dunmor", "MainTop", 900.0f);
    store.SetRoot(SettingsStore::kCurrentUser);
    store.SetValueType(SettingsStore::kText);
    store.SetKeyPath("Software\\Pexor\\Dunmor");
    store.SetValueName("MainTop");
    EXPECT_EQ(store.GetValue(), "900");
    store.PutValue("1200");
    EXPECT_EQ(store.ReadSetting("Dunmor", "MainTop"), "1200");

    QStringList keys;
    store.SetKeyPath("Software\\Pexor");
    EXPECT_EQ(store.ListKeys(keys), 1);
    EXPECT_EQ(keys, QStringList({"", "Dunmor"}));
}

TEST_F(Settings, RawKeyTree)
{
    SettingsStore store;
    store.SetRoot(SettingsStore::kCurrentUser);
    store.SetValueType(SettingsStore::kText);
    // An older layout: values in a key, with sub-keys below it.
    store.SetKeyPath("Software\\VB and VBA Program Settings\\Dunmor\\Settings");
    for (auto [name, value] : {std::pair{"DataPath", "C:\\Data\\"}, std::pair{"Update", "1"}}) {
        store.SetValueName(name);
        store.PutValue(value);
    }
    store.SetKeyPath("Software\\VB and VBA Program Settings\\Dunmor\\Print");
    store.SetValueName("");  // the key's default value
    store.PutValue("default");

    QStringList names;
    store.SetKeyPath("Software\\VB and VBA Program Settings\\Dunmor");
    EXPECT_EQ(store.ListKeys(names), 2);
    EXPECT_EQ(names, QStringList({"", "Print", "Settings"}));
    store.SetKeyPath("Software\\VB and VBA Program Settings\\Dunmor\\Settings");
    EXPECT_EQ(store.ListValues(names), 2);
    EXPECT_EQ(names, QStringList({"", "DataPath", "Update"}));
    store.SetKeyPath("Software\\VB and VBA Program Settings\\Dunmor\\Print");
    EXPECT_EQ(store.ListValues(names), 1);
    EXPECT_EQ(names, QStringList({"", ""}));
    store.SetValueName("");
    EXPECT_EQ(store.GetValue(), "default");
    store.SetValueName("Missing");
    EXPECT_EQ(store.GetValue(), "");

    store.SetKeyPath("Software\\VB and VBA Program Settings\\Dunmor");
    store.DeleteKey();
    EXPECT_EQ(store.ListKeys(names), 0);
    store.SetKeyPath("Software\\VB and VBA Program Settings\\Dunmor\\Settings");
    store.SetValueName("DataPath");
    EXPECT_EQ(store.GetValue(), "");

    EXPECT_THROW(store.SetRoot(0x80000003), RunError);
    EXPECT_THROW(store.SetValueType(4), RunError);
}

TEST_F(Settings, MachineWideValueMissing)
{
    SettingsStore store;
    EXPECT_EQ(store.ReadValueAt("HKLM", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "REG_SZ"), "");
}

// A settings file that cannot be read is named as damaged, not taken for a want of permission;
// the next change is judged on its own.
TEST_F(Settings, DamagedSettingsFileIsNamed)
{
    const std::vector<std::pair<const char*, std::function<void(SettingsStore&)>>> changes = {
        {"WriteSetting", [](SettingsStore& s) { s.WriteSetting("Dunmor", "Update", "1"); }},
        {"PutValue", [](SettingsStore& s) {
             s.SetKeyPath("Software\\Pexor\\Dunmor");
             s.SetValueName("Update");
             s.PutValue("1");
         }},
        {"DeleteKey", [](SettingsStore& s) {
             s.SetKeyPath("Software\\Pexor\\Dunmor");
             s.DeleteKey();
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const QString file = SettingsFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Software\nPexor\\Dunmor\\DataPath=x\n\x01\xfe garbage without a value\n");
        f.close();

        SettingsStore store;
        try {
            change(store);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.Description(), "The settings file '" + file.toStdString() + "' is damaged and cannot be read");
        }
        EXPECT_NO_THROW(store.WriteSetting("Dunmor", "FastPrint", true));
        EXPECT_EQ(SettingsStore().ReadSetting("Dunmor", "FastPrint"), "True");
    }
}

// A settings folder that cannot be written (a file in its place keeps root out too): the first
// setting of the run that cannot be kept is told, once; the later ones fail without a box.
class UnsavedSettings : public test::MainWindowTest {};

TEST_F(UnsavedSettings, AreToldOnceInARun)
{
    QFile blocker(tempPath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tempPath("blocked"));
    const QString told = "Settings cannot be saved to '" + SettingsFile() +
                         "':\r\nPermission denied\r\n\r\nChanges to the settings will be lost when Dunmor ends.";

    frmMain& w = Start();  // the load step stores the new data folder, and cannot
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, told);
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs().last().title, "Pexor Dunmor");
    EXPECT_THROW(services().WriteSetting("Dunmor", "Update", QString("1")), RunError);
    w.Form_Unload();  // the placement and the data folder
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

// A settings file that cannot be parsed takes the change all the same, written anew: the user
// is told that it was damaged, not that the settings are lost, and the later changes are kept.
TEST_F(UnsavedSettings, DamagedFileIsToldAsSuch)
{
    const QString file = SettingsFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Software\n\x01\xfe garbage without a value\n");
    f.close();

    frmMain& w = Start();  // the load step stores the new data folder
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().last().text, "The settings file '" + file +
                                         "' is damaged and cannot be read.\r\n\r\nIt has been written anew; the "
                                         "settings it held that could not be read are lost.");
    EXPECT_EQ(dialogs().last().icon, MsgIcon::Exclamation);
    w.Form_Unload();
    EXPECT_EQ(dialogs().shown().size(), 1u);
    EXPECT_NE(Stored("MainWidth"), "");
    EXPECT_NE(Stored("DataPath"), "");
}

// The typed settings: what each reads when nothing is stored, and the texts each writes.
TEST_F(Settings, TypedSettingsDefaultsAndTheTextsWritten)
{
    SettingsStore store;
    const AppSettings fresh(store);
    EXPECT_EQ(fresh.MainPlace(AppSettings::Place::Left, 1440), 1440);
    EXPECT_EQ(fresh.DataPath(), "");
    EXPECT_EQ(fresh.PrintPreviewSize(), "6060");
    EXPECT_EQ(fresh.FastPrintTick(), true);
    EXPECT_TRUE(fresh.FastPrint());
    EXPECT_EQ(fresh.UpdateTick(), false);
    EXPECT_FALSE(fresh.UpdateReminderOn());
    EXPECT_EQ(fresh.UpdateDate("06-15-2026"), "06-15-2026");
    EXPECT_EQ(fresh.ShowScanTick(), false);

    AppSettings settings(store);
    settings.SetMainPlace(AppSettings::Place::Width, 10200.0f);
    settings.SetDataPath("/home/u/Documents/Pexor/Dunmor/");
    settings.SetPrintPreviewSize("wide");
    settings.SetUpdateTick(true);
    settings.SetUpdateDate("06-15-2026");
    const std::vector<std::pair<QString, QString>> written = {
        {"MainWidth", "10200"}, {"DataPath", "/home/u/Documents/Pexor/Dunmor/"}, {"PrintPreviewSize", "wide"},
        {"Update", "1"}, {"UpdateDate", "06-15-2026"}};
    for (const auto& [name, text] : written) EXPECT_EQ(store.ReadSetting("Dunmor", name), text) << name.toStdString();
    EXPECT_EQ(settings.MainPlace(AppSettings::Place::Width, 0), 10200);
    EXPECT_TRUE(settings.UpdateReminderOn());

    // The preferences keep fast printing as a tick, the print window as a Boolean.
    settings.SetFastPrintTick(false);
    EXPECT_EQ(store.ReadSetting("Dunmor", "FastPrint"), "0");
    settings.SetFastPrint(true);
    EXPECT_EQ(store.ReadSetting("Dunmor", "FastPrint"), "True");
    settings.SetFastPrint(false);
    EXPECT_EQ(store.ReadSetting("Dunmor", "FastPrint"), "False");
}

// Texts that users' settings may hold, in both forms written over the years.
TEST_F(Settings, TypedSettingsReadEveryStoredForm)
{
    struct Case {
        const char* stored;
        std::optional<bool> tick;  // as a check box shows it
        bool on;                   // as the print window takes fast printing
        bool reminder;             // as the update reminder takes it
    };
    for (const Case& c : {Case{"1", true, true, true}, Case{"0", false, false, false}, Case{"True", true, true, false},
                          Case{"False", false, false, false}, Case{"0.6", true, true, false},
                          Case{"2", std::nullopt, true, false}, Case{"-1", std::nullopt, true, false},
                          Case{"abc", false, false, false}, Case{"", false, false, false}}) {
        SCOPED_TRACE(c.stored);
        SettingsStore store;
        for (const char* name : {"FastPrint", "Update", "ShowScan"}) store.WriteSetting("Dunmor", name, c.stored);
        const AppSettings settings(store);
        EXPECT_EQ(settings.FastPrintTick(), c.tick);
        EXPECT_EQ(settings.UpdateTick(), c.tick);
        EXPECT_EQ(settings.ShowScanTick(), c.tick);
        EXPECT_EQ(settings.FastPrint(), c.on);
        EXPECT_EQ(settings.UpdateReminderOn(), c.reminder);
    }
}

}  // namespace
