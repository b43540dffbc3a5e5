/*
 * Implements the service methods that choose between a test override and the real system service:
 * printers, whether printers are present, the clock and pauses. Setting writes go through
 * StoreSetting. It needs a store, runs the write and, on a RunError, tells the user once per run
 * before rethrowing. New stores pass their changes on to the listeners set on this object.
 */
#include "platform/Services.h"

#include <QThread>
#include <chrono>

#include "common/AppInfo.h"
#include "common/RunError.h"
#include "platform/Printers.h"

namespace dunmor {

Services::Services() : versionMajor(kVersionMajor), versionMinor(kVersionMinor), versionRevision(kVersionRevision) {}

Services::~Services() = default;

std::shared_ptr<PagePrinter> Services::NewPrinter()
{
    // Each printer made here, from the factory or the Qt one, writes through this object's write
    // limit; a factory that returns null gets null back.
    std::shared_ptr<PagePrinter> printer = printerFactory ? printerFactory() : std::make_shared<QtPagePrinter>();
    if (printer) printer->SetWriteLimit(&writeLimit);
    return printer;
}

bool Services::HavePrinters() const { return printersPresent ? *printersPresent : SystemHasPrinters(); }

QString Services::ReadSetting(const QString& section, const QString& name, const QString& def) const
{
    return settings ? settings->ReadSetting(section, name, def) : def;
}

namespace {
SettingsStore& Store(SettingsStore* store)
{
    // A missing store makes the write fail with this error, while ReadSetting falls back to the
    // default instead.
    if (!store) throw RunError("Object variable or With block variable not set");
    return *store;
}
}  // namespace

void Services::WriteSetting(const QString& section, const QString& name, const QString& value)
{
    StoreSetting([&](SettingsStore& store) { store.WriteSetting(section, name, value); });
}

void Services::WriteSetting(const QString& section, const QString& name, float value)
{
    StoreSetting([&](SettingsStore& store) { store.WriteSetting(section, name, value); });
}

void Services::WriteSetting(const QString& section, const QString& name, bool value)
{
    StoreSetting([&](SettingsStore& store) { store.WriteSetting(section, name, value); });
}

void Services::StoreSetting(const std::function<void(SettingsStore&)>& write)
{
    SettingsStore& store = Store(settings);
    try {
        write(store);
    } catch (const RunError& e) {
        // The callers go on without the setting; the user hears of it once in a run.
        if (!toldUnsaved_) {
            // The flag is set before the box is shown, so the message appears at most once in a
            // run even when later writes fail.
            toldUnsaved_ = true;
            // A damaged file took the change, written anew; a file that cannot be written did not.
            const QString text = dynamic_cast<const DamagedSettingsError*>(&e)
                                     ? QString::fromStdString(e.Description()) +
                                           ".\r\n\r\nIt has been written anew; the settings it held that could not be read are lost."
                                     : "Settings cannot be saved to '" + store.FileName() + "':\r\n" +
                                           QString::fromStdString(e.Description()) + "\r\n\r\nChanges to the settings will be lost when " +
                                           kAppName + " ends.";
            MsgBox(dialogs(), text, MsgIcon::Exclamation, MsgButtons::OK, kProgramTitle);
        }
        // Rethrown in every case, so the caller sees the failure whether or not a box was shown.
        throw;
    }
}

std::unique_ptr<SettingsStore> Services::NewSettingsStore()
{
    auto store = std::make_unique<SettingsStore>();
    // The listeners are looked up through this at call time, so listeners set after the store is
    // made still hear it; the store must not outlive this object.
    store->SetWriteListener([this](const QString& section, const QString& name, const QString& value) {
        if (settingsWritten_) settingsWritten_(section, name, value);
    });
    store->SetRawChangeListener([this](const QString& op, const QString& keyPath, const QString& valueName) {
        if (settingsRawChange_) settingsRawChange_(op, keyPath, valueName);
    });
    return store;
}

void Services::Pause(int ms) const
{
    if (clock.pause) clock.pause(ms);
    else QThread::msleep(static_cast<unsigned long>(ms));
}

qint64 Services::Ticks() const
{
    if (clock.ticks) return clock.ticks();
    using namespace std::chrono;
    // steady_clock never goes back, so the difference between two readings is a true elapsed time.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace dunmor
