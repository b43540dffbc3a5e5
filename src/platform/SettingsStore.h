#pragma once
// The settings store: named texts in sections, over QSettings. ReadSetting and WriteSetting
// keep the section S under the key "Software\Pexor\S" of the current user's tree; the raw
// key operations walk that tree (the registry itself on Windows, elsewhere a tree of keys in
// one file under the user's configuration folder).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/RunError.h"

class QSettings;

namespace dunmor {

// A settings file that the store cannot parse. Its change is written all the same, in a file
// written anew without the part that could not be read.
class DamagedSettingsError : public RunError {
public:
    using RunError::RunError;
};

class SettingsStore {
public:
    static constexpr qint64 kCurrentUser = 0x80000001;  // the current user's tree
    static constexpr qint64 kLocalMachine = 0x80000002; // the machine-wide tree
    static constexpr int kText = 1;                     // value type: text

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The stored text, or the default as text when none is stored.
    QString ReadSetting(const QString& section, const QString& name, const QString& def = QString());
    QString ReadSetting(const QString& section, const QString& name, const char* def);
    QString ReadSetting(const QString& section, const QString& name, double def);
    QString ReadSetting(const QString& section, const QString& name, bool def);
    // Stores the value by its text form: Booleans as "True" and "False", numbers with the
    // user's decimal separator, so that NumVal reads them back. Throws RunError when the value
    // cannot be stored (as PutValue and DeleteKey do).
    void WriteSetting(const QString& section, const QString& name, const QString& value);
    void WriteSetting(const QString& section, const QString& name, const char* value);
    void WriteSetting(const QString& section, const QString& name, int value);
    void WriteSetting(const QString& section, const QString& name, float value);
    void WriteSetting(const QString& section, const QString& name, bool value);

    // One machine-wide value ("HKLM" or "HKCU", a key path, a value name, a type name such
    // as "REG_SZ") as text; "" when none is stored.
    QString ReadValueAt(const QString& root, const QString& keyPath, const QString& valueName,
                        const QString& typeName);

    // Raw key operations on the selected root, key and value. Throw RunError on a root or
    // type that the store does not keep.
    void SetRoot(qint64 root);
    void SetValueType(int type);
    void SetKeyPath(const QString& keyPath);     // "Software\Pexor\Dunmor"
    void SetValueName(const QString& valueName); // "" is the key's default value
    QString GetValue();                          // "" when the value does not exist
    void PutValue(const QString& value);
    // The current key's sub-keys or value names, from index 1 (index 0 is ""); returns the count.
    int ListKeys(QStringList& names);
    int ListValues(QStringList& names);
    // Deletes the current key with everything below it.
    void DeleteKey();

    // For tests: told of every value written through WriteSetting, in order.
    using WriteListener = std::function<void(const QString& section, const QString& name, const QString& value)>;
    void SetWriteListener(WriteListener listener) { writeListener_ = std::move(listener); }
    // For tests: told of every raw change (PutValue, DeleteKey) before it is made, with the
    // key path ("Software\Pexor\Dunmor") and the value name; a listener that throws makes
    // the change fail with its error.
    using RawChangeListener = std::function<void(const QString& op, const QString& keyPath, const QString& valueName)>;
    void SetRawChangeListener(RawChangeListener listener) { rawListener_ = std::move(listener); }

    // The file (or registry key) that holds the current user's settings.
    QString FileName() const;

    // Text forms of the values as WriteSetting stores them.
    static QString TextOf(float value);
    static QString TextOf(bool value) { return value ? "True" : "False"; }

private:
    static std::unique_ptr<QSettings> OpenTree(qint64 root);
    QSettings& Tree(qint64 root);
    // Writes the changes of a tree out; a change that could not be stored throws: "Permission
    // denied", or that the settings file is damaged.
    void Sync(qint64 root);
    QString RawKey(const QString& keyPath) const;

    std::unique_ptr<QSettings> user_;
    std::unique_ptr<QSettings> machine_;
    qint64 root_ = kCurrentUser;
    int type_ = kText;
    QString keyPath_;
    QString valueName_;
    WriteListener writeListener_;
    RawChangeListener rawListener_;
};

}  // namespace dunmor
