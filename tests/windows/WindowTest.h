#pragma once
// Fixture of the window tests: scripted dialogs, a temporary settings store and a temporary
// data folder for each test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "ScriptedDialogs.h"
#include "platform/Services.h"
#include "DiskLimit.h"

namespace dunmor::test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        QDir(tmp_.path()).mkpath("settings");
        QDir(tmp_.path()).mkpath("data");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp_.filePath("settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp_.filePath("settings"));
        dialogs_ = std::make_unique<ScriptedDialogs>();
        services_.SetDialogs(dialogs_.get());
    }
    void TearDown() override
    {
        services_.SetDialogs(nullptr);
        dialogs_.reset();
    }

    // The services the windows of the test are handed, with the scripted boxes.
    Services& services() { return services_; }
    ScriptedDialogs& dialogs() { return *dialogs_; }
    // The data folder of this test, with its trailing separator.
    QString dataDir() const { return QDir::toNativeSeparators(tmp_.filePath("data")) + QDir::separator(); }
    QString tempPath(const QString& name) const { return tmp_.filePath(name); }

    // A control of a window by its object name.
    template <typename T>
    static T* find(QWidget* window, const char* name)
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << "no control " << name;
        return w;
    }

private:
    QTemporaryDir tmp_;
    Services services_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
};

}  // namespace dunmor::test
