#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary program folder and its password store file.
class StoreFolder {
public:
    // The store as delivered: the initial password "cancellopronto", scrambled by hand from the algorithm.
    static const QByteArray kInitialStore;
    static QByteArray storeWithValue(const QByteArray& value);

    // With its trailing separator, as the program folder is given.
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString storePath() const { return path() + QStringLiteral("unins000.dll"); }

    void writeStore(const QByteArray& bytes) const;
    QByteArray storeBytes() const;
    // Every entry of the folder but the store: a replaced store leaves nothing behind.
    QStringList strayFiles() const;

private:
    QTemporaryDir m_dir;
};

// Whether file permissions bind this process: they do not for root.
bool permissionsBind();
