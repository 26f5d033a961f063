/*
 * Checks filesystems::isNetworkType against statfs filesystem type numbers. The network types in
 * the rows must be recognised. The local ones and zero must not be.
 */
#include "library/filesystems.h"

#include <QtTest>

class TestFileSystems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The numbers as statfs() reports them, written out here rather than
    // taken from the kernel's header the program uses.
    void networkTypes_data() {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<bool>("network");
        QTest::newRow("NFS") << qint64(0x6969) << true;
        QTest::newRow("SMB") << qint64(0x517B) << true;
        QTest::newRow("CIFS") << qint64(0xFF534D42) << true;
        // A signed 32-bit long holds 0xFF534D42 as 4283649346 - 4294967296 = -11317950, and that
        // value must count as network just like the unsigned form.
        QTest::newRow("CIFS in a 32-bit long") << qint64(-11317950) << true;
        QTest::newRow("SMB2") << qint64(0xFE534D42) << true;
        QTest::newRow("FUSE (gvfs, sshfs)") << qint64(0x65735546) << true;
        QTest::newRow("Ceph") << qint64(0x00C36400) << true;
        QTest::newRow("9p") << qint64(0x01021997) << true;
        QTest::newRow("ext4") << qint64(0xEF53) << false;
        QTest::newRow("btrfs") << qint64(0x9123683E) << false;
        // Likewise 0x9123683E reads as -1859950530 in a signed 32-bit value, and it must still
        // count as local.
        QTest::newRow("btrfs in a 32-bit long") << qint64(-1859950530) << false;
        QTest::newRow("XFS") << qint64(0x58465342) << false;
        QTest::newRow("tmpfs, one below 9p") << qint64(0x01021994) << false;
        QTest::newRow("FAT of a USB stick") << qint64(0x4D44) << false;
        QTest::newRow("exFAT") << qint64(0x2011BAB0) << false;
        QTest::newRow("overlay") << qint64(0x794C7630) << false;
        QTest::newRow("none") << qint64(0) << false;
    }
    void networkTypes() {
        QFETCH(qint64, type);
        QFETCH(bool, network);
        QCOMPARE(filesystems::isNetworkType(type), network);
    }
};

QTEST_MAIN(TestFileSystems)
#include "test_filesystems.moc"
