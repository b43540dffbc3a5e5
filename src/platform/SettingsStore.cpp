/*
 * Maps the program's settings and its raw key operations onto two QSettings trees, the current
 * user's and the machine's, each opened by OpenTree. KeyPart turns section names and key paths
 * into slash-separated keys, and an empty value name becomes a named default entry. Each change
 * made through WriteSetting, PutValue or DeleteKey first tells its listener, then sets the value
 * and syncs. Sync turns a failed write into a RunError. The raw operations act on the root, key
 * path and value name chosen earlier by the setters.
 */
#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <charconv>

#include "common/AppInfo.h"
#include "common/NumVal.h"
#include "common/RunError.h"

namespace dunmor {

namespace {

// A key's default value has no name; the store needs one for it.
#ifdef Q_OS_WIN
const QString kDefaultValue = QStringLiteral(".");
#else
// QSettings needs a key name, so the unnamed default value is stored under this one; ListValues
// turns it back into the empty name.
const QString kDefaultValue = QStringLiteral("(Default)");
#endif

QString KeyPart(const QString& keyPath)
{
    QString k = keyPath;
    k.replace('\\', '/');
    while (k.startsWith('/')) k.remove(0, 1);
    while (k.endsWith('/')) k.chop(1);
    return k;
}

QString Join(const QString& key, const QString& name)
{
    const QString n = name.isEmpty() ? kDefaultValue : name;
    // An empty key gives the bare name, so a value at the top of the tree has no leading slash.
    return key.isEmpty() ? n : key + '/' + n;
}
}  // namespace

std::unique_ptr<QSettings> SettingsStore::OpenTree(qint64 root)
{
#ifdef Q_OS_WIN
    auto tree = std::make_unique<QSettings>(root == kCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE",
                                            QSettings::NativeFormat);
#else
    // The current user's tree is one file under the user's configuration folder, the
    // machine-wide tree one under the system's.
    auto tree = std::make_unique<QSettings>(QSettings::IniFormat,
                                            root == kCurrentUser ? QSettings::UserScope : QSettings::SystemScope,
                                            "Pexor", kAppName);
#endif
    // Without fallbacks, a read sees only this tree and not the broader files that QSettings would
    // otherwise consult.
    tree->setFallbacksEnabled(false);
    return tree;
}

SettingsStore::SettingsStore() : user_(OpenTree(kCurrentUser)), machine_(OpenTree(kLocalMachine)) {}

SettingsStore::~SettingsStore()
{
    user_->sync();
}

QString SettingsStore::TextOf(float value)
{
    char buf[32];
    // to_chars gives the shortest text that reads back as the same float (for example, 0.1f
    // becomes 0.1), always with a dot; the dot is then swapped for the user's separator.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    QString s = QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
    const char sep = DecimalSeparator();
    if (sep != '.') s.replace('.', QChar(sep));
    return s;
}

QString SettingsStore::FileName() const { return QDir::toNativeSeparators(user_->fileName()); }

void SettingsStore::Sync(qint64 root)
{
    QSettings& t = Tree(root);
    t.sync();
    switch (t.status()) {
    case QSettings::NoError:
        return;
    case QSettings::FormatError: {
        // The file was written anew all the same, without the part that could not be read;
        // a fresh view of it judges the next change on its own.
        const QString file = QDir::toNativeSeparators(t.fileName());
        (root == kCurrentUser ? user_ : machine_) = OpenTree(root);
        throw DamagedSettingsError(("The settings file '" + file + "' is damaged and cannot be read").toStdString());
    }
    default:
        // Any other status, such as an access error, is reported as permission denied.
        throw RunError(kPermissionDenied);
    }
}

QString SettingsStore::RawKey(const QString& keyPath) const { return KeyPart(keyPath); }

QSettings& SettingsStore::Tree(qint64 root)
{
    if (root == kCurrentUser) return *user_;
    if (root == kLocalMachine) return *machine_;
    // Any other root value, for example 0, is refused.
    throw RunError(kInvalidCall);
}

static QString SectionKey(const QString& section) { return "Software/Pexor/" + KeyPart(section); }

QString SettingsStore::ReadSetting(const QString& section, const QString& name, const QString& def)
{
    // Sections share the Software/Pexor prefix; for example, section Dunmor with name Width reads
    // Software/Pexor/Dunmor/Width.
    const QVariant v = user_->value(Join(SectionKey(section), name));
    return v.isValid() ? v.toString() : def;
}

QString SettingsStore::ReadSetting(const QString& section, const QString& name, const char* def)
{
    return ReadSetting(section, name, QString::fromUtf8(def));
}

QString SettingsStore::ReadSetting(const QString& section, const QString& name, double def)
{
    // The default is narrowed to float and formatted the way a float is written, so a default of
    // 1.5 gives the same text as a stored 1.5.
    return ReadSetting(section, name, TextOf(static_cast<float>(def)));
}

QString SettingsStore::ReadSetting(const QString& section, const QString& name, bool def)
{
    return ReadSetting(section, name, TextOf(def));
}

void SettingsStore::WriteSetting(const QString& section, const QString& name, const QString& value)
{
    // The listener hears the value before it is stored, so it also hears writes that then fail in
    // Sync.
    if (writeListener_) writeListener_(section, name, value);
    user_->setValue(Join(SectionKey(section), name), value);
    Sync(kCurrentUser);
}

void SettingsStore::WriteSetting(const QString& section, const QString& name, const char* value)
{
    WriteSetting(section, name, QString::fromUtf8(value));
}

void SettingsStore::WriteSetting(const QString& section, const QString& name, int value)
{
    WriteSetting(section, name, QString::number(value));
}

void SettingsStore::WriteSetting(const QString& section, const QString& name, float value)
{
    WriteSetting(section, name, TextOf(value));
}

void SettingsStore::WriteSetting(const QString& section, const QString& name, bool value)
{
    WriteSetting(section, name, TextOf(value));
}

QString SettingsStore::ReadValueAt(const QString& root, const QString& keyPath,
                                   const QString& valueName, const QString& typeName)
{
    // Only text value types are served; the root is matched by its short or long name, ignoring
    // case.
    if (typeName.compare("REG_SZ", Qt::CaseInsensitive) != 0 &&
        typeName.compare("REG_EXPAND_SZ", Qt::CaseInsensitive) != 0)
        throw RunError(kInvalidCall);
    qint64 r = 0;
    if (root.compare("HKLM", Qt::CaseInsensitive) == 0 ||
        root.compare("HKEY_LOCAL_MACHINE", Qt::CaseInsensitive) == 0)
        r = kLocalMachine;
    else if (root.compare("HKCU", Qt::CaseInsensitive) == 0 ||
             root.compare("HKEY_CURRENT_USER", Qt::CaseInsensitive) == 0)
        r = kCurrentUser;
    else
        throw RunError(kInvalidCall);
    return Tree(r).value(Join(KeyPart(keyPath), valueName)).toString();
}

void SettingsStore::SetRoot(qint64 root)
{
    // Tree throws on an unknown root, so root_ then keeps its old value.
    Tree(root);  // refuses an unknown root
    root_ = root;
}

void SettingsStore::SetValueType(int type)
{
    if (type != kText) throw RunError(kInvalidCall);
    type_ = type;
}

void SettingsStore::SetKeyPath(const QString& keyPath) { keyPath_ = RawKey(keyPath); }

void SettingsStore::SetValueName(const QString& valueName) { valueName_ = valueName; }

QString SettingsStore::GetValue() { return Tree(root_).value(Join(keyPath_, valueName_)).toString(); }

void SettingsStore::PutValue(const QString& value)
{
    if (rawListener_) rawListener_("PutValue", QString(keyPath_).replace('/', '\\'), valueName_);
    Tree(root_).setValue(Join(keyPath_, valueName_), value);
    Sync(root_);
}

int SettingsStore::ListKeys(QStringList& names)
{
    QSettings& t = Tree(root_);
    t.beginGroup(keyPath_);
    QStringList keys = t.childGroups();
    t.endGroup();
    // An empty entry at index 0 makes the names count from 1, while the returned count leaves it
    // out; for example, two sub-keys give three names and a count of 2.
    names = QStringList{QString()} + keys;
    return static_cast<int>(keys.size());
}

int SettingsStore::ListValues(QStringList& names)
{
    QSettings& t = Tree(root_);
    t.beginGroup(keyPath_);
    QStringList values = t.childKeys();
    t.endGroup();
    for (QString& v : values)
        if (v == kDefaultValue) v.clear();
    names = QStringList{QString()} + values;
    return static_cast<int>(values.size());
}

void SettingsStore::DeleteKey()
{
    if (keyPath_.isEmpty()) throw RunError(kInvalidCall);  // never the whole tree
    if (rawListener_) rawListener_("DeleteKey", QString(keyPath_).replace('/', '\\'), QString());
    Tree(root_).remove(keyPath_);
    Sync(root_);
}

}  // namespace dunmor
