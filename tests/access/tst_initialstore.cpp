#include "StoreFolder.h"

#include <QProcess>
#include <QTest>

// The build's delivery of the password store: the initial password when no store is there, and never
// over a store that is.
class TestInitialStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deliversInitialPassword();
    void keepsStoreInPlace();

private:
    static int deliverInto(const StoreFolder& folder);
};

int TestInitialStore::deliverInto(const StoreFolder& folder)
{
    return QProcess::execute(QStringLiteral(PORTIVEX_INITIAL_STORE), {folder.path()});
}

void TestInitialStore::deliversInitialPassword()
{
    StoreFolder folder;
    QCOMPARE(deliverInto(folder), 0);
    QCOMPARE(folder.storeBytes(), StoreFolder::kInitialStore);
}

void TestInitialStore::keepsStoreInPlace()
{
    StoreFolder folder;
    const QByteArray changed = StoreFolder::storeWithValue("C13E05795E7BFE");
    folder.writeStore(changed);
    QCOMPARE(deliverInto(folder), 0);
    QCOMPARE(folder.storeBytes(), changed);
}

QTEST_GUILESS_MAIN(TestInitialStore)
#include "tst_initialstore.moc"
