/*
 * Keeps each secret as one UTF-8 file in the store's folder. Reading, writing and removing first
 * check the name, do their disk work before returning, and pass the outcome to answerLater, which
 * calls back from the event loop. No secret is cached, so a read sees what the file holds at that
 * moment.
 */
#include "platform/PrivateFileSecretStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr qint64 largestSecret = qint64(64) * 1024;

// Names become file names; only plain ones are accepted, so a name never reaches another folder.
bool isPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-' && c != u'.')
            return false;
    }
    // A leading dot is refused, which also rules out "." and "..": "a.b" passes, ".b" does not.
    return !name.startsWith(u'.');
}

} // namespace

PrivateFileSecretStore::PrivateFileSecretStore(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
}

QString PrivateFileSecretStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quelmark");
}

QString PrivateFileSecretStore::filePath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

void PrivateFileSecretStore::answerLater(Done done, const Result &result)
{
    // The zero timer keeps done from running inside the caller's own call. With this object as
    // context, an answer still pending when the store is destroyed is dropped.
    QTimer::singleShot(0, this, [done = std::move(done), result] {
        if (done)
            done(result);
    });
}

void PrivateFileSecretStore::read(const QString &name, Done done)
{
    if (!isPlainName(name))
        return answerLater(std::move(done), {Status::failed, {}, QStringLiteral("not a plain name")});
    QFile file(filePath(name));
    if (!file.exists())
        return answerLater(std::move(done), {Status::notFound, {}, {}});
    if (!file.open(QIODevice::ReadOnly))
        return answerLater(std::move(done), {Status::failed, {}, file.errorString()});
    // Asks for one byte past the limit: 65536 bytes are accepted, while 65537 show the file is too
    // large without reading the rest.
    const QByteArray bytes = file.read(largestSecret + 1);
    if (bytes.size() > largestSecret)
        return answerLater(std::move(done), {Status::failed, {}, QStringLiteral("the file is too large")});
    answerLater(std::move(done), {Status::ok, QString::fromUtf8(bytes), {}});
}

void PrivateFileSecretStore::write(const QString &name, const QString &secret, Done done)
{
    if (!isPlainName(name))
        return answerLater(std::move(done), {Status::failed, {}, QStringLiteral("not a plain name")});
    if (!QDir().mkpath(m_folder))
        return answerLater(std::move(done), {Status::failed, {}, QStringLiteral("cannot create the folder")});
    // A folder needs the execute bit to be entered; with ownerOnly alone its files could not be
    // opened.
    QFile::setPermissions(m_folder, ownerOnly | QFileDevice::ExeOwner);
    // The bytes go to a temporary file until commit renames it, so a failure before that leaves
    // the previous secret in place.
    QSaveFile file(filePath(name));
    // The new file is narrowed before the first byte of the secret goes into it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly))
        return answerLater(std::move(done), {Status::failed, {}, file.errorString()});
    const QByteArray bytes = secret.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return answerLater(std::move(done), {Status::failed, {}, file.errorString()});
    answerLater(std::move(done), {Status::ok, {}, {}});
}

void PrivateFileSecretStore::remove(const QString &name, Done done)
{
    if (!isPlainName(name))
        return answerLater(std::move(done), {Status::failed, {}, QStringLiteral("not a plain name")});
    QFile file(filePath(name));
    // A file that is already absent counts as removed, so repeating a removal still answers ok.
    if (file.exists() && !file.remove())
        return answerLater(std::move(done), {Status::failed, {}, file.errorString()});
    answerLater(std::move(done), {Status::ok, {}, {}});
}
