#include "platform/Services.h"

#include <QThread>

#include "common/AppInfo.h"
#include "common/RunError.h"
#include "platform/Printers.h"

namespace dunmor {

Services::Services() : versionMajor(kVersionMajor), versionMinor(kVersionMinor), versionRevision(kVersionRevision) {}

Services::~Services() = default;

std::shared_ptr<PagePrinter> Services::NewPrinter()
{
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
    if (!store) throw RunError("Object variable or With block variable not set");
    return *store;
}
}  // namespace

void Services::WriteSetting(const QString& section, const QString& name, const QString& value)
{
    Store(settings).WriteSetting(section, name, value);
}

void Services::WriteSetting(const QString& section, const QString& name, float value)
{
    Store(settings).WriteSetting(section, name, value);
}

void Services::WriteSetting(const QString& section, const QString& name, bool value)
{
    Store(settings).WriteSetting(section, name, value);
}

std::unique_ptr<SettingsStore> Services::NewSettingsStore()
{
    auto store = std::make_unique<SettingsStore>();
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

}  // namespace dunmor
