// The firmware road's pieces without a peer: version order, server addresses,
// the description document, transfer estimates, and how an update that
// cannot start ends.
#include "firmware/FirmwareServer.h"
#include "firmware/FirmwareUpdate.h"
#include "firmware/FirmwareVersion.h"
#include "firmware/MyFtp.h"
#include "firmware/SerialPortFinder.h"
#include "firmware/TransferEstimate.h"
#include "support/model/ScriptedPrompt.h"
#include "support/TestSupport.h"

#include <QLoggingCategory>
#include <QPoint>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

SerialPortEntry port(const char *name, quint16 vid, quint16 pid)
{
    return {QString::fromLatin1(name), true, vid, pid};
}

} // namespace

class TestFirmwareText : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit()); // where backups go
        QLoggingCategory::setFilterRules(QStringLiteral("mavu.*.debug=false"));
    }
    void versionsCompareNumerically_data()
    {
        // Current, offered, newer, comparable. The order's laws (a missing part
        // is 0, leading zeros, symmetry) are the description fuzzer's.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("valid");
        const struct {
            const char *current, *offered;
            bool newer, valid;
        } rows[] = {{"1.0.9", "1.0.10", true, true}, {"1.0.10", "1.0.9", false, true}, {"1.2", "1.2.0", false, true},
            {"1.2", "1.2.1", true, true}, {"1.02", "1.2", false, true}, {"0", "0.0.1", true, true},
            {"1.99999999999999999999", "1.100000000000000000000", true, true}, {"1.0.2", "1.0.3b", false, false},
            {"", "1.0.0", false, false}, {"1.0.0", "1.-1", false, false}};
        for (const auto &row : rows)
            QTest::addRow("%s to %s", row.current, row.offered) << row.current << row.offered << row.newer << row.valid;
    }
    void versionsCompareNumerically()
    {
        QFETCH(QString, current);
        QFETCH(QString, offered);
        QFETCH(bool, valid);
        bool ok = !valid;
        QTEST(firmwareversion::isNewer(current, offered, &ok), "newer");
        QCOMPARE(ok, valid);
    }
    void serverAddresses_data()
    {
        // What is typed, and the folder that then holds the description and the
        // firmware (empty: refused). Hosts get the maker's folder and login.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folder");
        const QString maker = QStringLiteral("ftp://qwelkrnvotx:qwelkrnvotx@%1/firmware/korvel/zt18/");
        QTest::newRow("empty is the default") << "" << maker.arg(QLatin1String(firmwareserver::kDefaultHost));
        for (const char *host : {"127.0.0.1:2121", "[::1]:2121"})
            QTest::newRow(host) << host << maker.arg(host);
        const QStringList folders{
            "http://127.0.0.1:8080/fw", "ftp://host/other/", "ftp://u:p@host", "file:///usr/share/demo"};
        for (const QString &typed : folders)
            QTest::newRow(qPrintable(typed)) << typed << (typed.endsWith('/') ? typed : typed + '/');
        QTest::newRow("ftp root") << "ftp://127.0.0.1:21/" << maker.arg("127.0.0.1:21");
        for (const char *bad : {"host:port", "gopher://u:secret@host/", "file://host/srv/fw/", "http:///fw/"})
            QTest::newRow(bad) << bad << QString();
    }
    void serverAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, folder);
        MyFtp ftp;
        ftp.setServer(QStringLiteral("127.0.0.9:9"));
        QString error;
        QCOMPARE(ftp.setServer(text, &error), !folder.isEmpty());
        if (folder.isEmpty()) {
            // Said without a password typed into it.
            QVERIFY2(error.contains(text.remove(QStringLiteral("u:secret@"))) && !error.contains("secret"),
                qPrintable(error));
            QCOMPARE(ftp.server().host, QStringLiteral("127.0.0.9")); // unchanged
            return;
        }
        QCOMPARE(firmwareserver::descriptionUrl(ftp.server()).toString(QUrl::FullyEncoded), folder + "describe1.json");
        QCOMPARE(firmwareserver::firmwareUrl(ftp.server(), QStringLiteral("mavu 1.bin")).toString(QUrl::FullyEncoded),
            folder + "mavu%201.bin");
    }
    void descriptions_data(); // below: moc does not read raw strings
    void descriptions()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, result);
        QFETCH(QString, taken);
        firmwareserver::FirmwareInfo info;
        info.size = 5; // an earlier description's, never kept
        QString error;
        QCOMPARE(int(firmwareserver::parseDescription(json, &info, &error)), result);
        if (result != int(firmwareserver::ParseResult::Ok)) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QCOMPARE(QStringList({info.name, info.ver, info.infoList.join(','), QString::number(info.size),
                                 QString::fromLatin1(info.sha256)})
                     .join('|'),
            taken);
    }
    void transferEstimates_data()
    {
        // (ms, bytes acknowledged) in order, and the file's size.
        QTest::addColumn<QVector<QPoint>>("acknowledged");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("too soon for a rate") << QVector<QPoint>{{0, 0}, {400, 4608}} << 98304 << "4.5 of 96.0 KB";
        QTest::newRow("steady") << QVector<QPoint>{{0, 0}, {1000, 10240}, {2000, 20480}} << 102400
                                << "20.0 of 100.0 KB, 10.0 KB/s, 0:08 left";
        QTest::newRow("slowed down: the last seconds count") << QVector<QPoint>{{0, 0}, {1000, 50000}, {7000, 51024},
            {12000, 56144}} << 200000 << "54.8 of 195.3 KB, 1.0 KB/s, 2:21 left";
        QTest::newRow("all acknowledged")
            << QVector<QPoint>{{0, 0}, {1000, 10240}} << 10240 << "10.0 of 10.0 KB, 10.0 KB/s, 0:00 left";
        QTest::newRow("a new transfer starts afresh") << QVector<QPoint>{{0, 0}, {1000, 10240}, {2000, 0}, {2600, 4096}}
                                                      << 10240 << "4.0 of 10.0 KB, 6.7 KB/s, 0:01 left";
    }
    void transferEstimates()
    {
        QFETCH(QVector<QPoint>, acknowledged);
        QFETCH(int, total);
        QFETCH(QString, text);
        TransferEstimate estimate;
        qint64 now = 0;
        estimate.setClock([&now] { return now; });
        for (const QPoint &sample : acknowledged) {
            now = sample.x();
            estimate.add(sample.y(), total);
        }
        QCOMPARE(estimate.text(), text);
    }
    void updateThatCannotStartEndsOnce()
    {
        const QString firmware = m_dir.filePath(QStringLiteral("a.bin"));
        testsupport::writeAll(firmware, "0123456789");
        FirmwareUpdate update;
        QSignalSpy status(&update, &FirmwareUpdate::transStatus);
        ScriptedPrompt prompt;
        update.setPrompt(&prompt);
        // No port with the controller's identity, a named port that is not there,
        // and one listed with the identity but gone by the time it is opened.
        const QList<QPair<QString, SerialPortEntry>> starts{{QString(), port("ttyUSB0", 1, 2)},
            {m_dir.filePath(QStringLiteral("no-such-tty")), port("ttyUSB0", 1, 2)},
            {QString(), port("mavu-vanished-tty", 0x1C75, 0x0204)}};
        for (const auto &start : starts) {
            update.setPortOverride(start.first);
            update.setPortFinder(std::make_unique<FixedSerialPortFinder>(QList<SerialPortEntry>{start.second}));
            update.startUpdate(firmware);
            QTRY_COMPARE(status.count(), 1);
            QCOMPARE(status.takeFirst().first().toBool(), false); // ends once, so the dialog stops waiting
            QVERIFY(!update.isBusy());
        }
        const QString notFound = QStringLiteral("info: The serial port name of the device was not found");
        QCOMPARE(
            prompt.asked(), (QStringList{notFound, notFound, QStringLiteral("info: Failed to open the serial port!")}));
    }
};

void TestFirmwareText::descriptions_data()
{
    // describe1.json as served, and what is taken from it ("" for nothing).
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("taken"); // name|ver|notes|size|sha256
    const QByteArray sha(64, 'a');
    QTest::newRow("all keys") << QByteArray(R"({"name": "a.bin", "ver": " 1.0.1 ", "info": ["x", 3], "size": 10, )"
                                            R"("sha256": ")"
        + sha.toUpper() + R"(", "k": 1})")
                              << int(firmwareserver::ParseResult::Ok)
                              << "a.bin|1.0.1|x,|10|" + QString::fromLatin1(sha);
    QTest::newRow("no notes, size, sha256")
        << QByteArray(R"({"name": "a.bin", "ver": "1"})") << int(firmwareserver::ParseResult::Ok) << "a.bin|1||-1|";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << int(firmwareserver::ParseResult::NotObject) << "";
    for (const char *invalid :
        {R"({"name": "b.bin"})", R"({"ver": 2})", R"({"ver": " "})", R"({"ver": "1", "size": -1})",
            R"({"ver": "1", "size": 1.5})", R"({"ver": "1", "size": "10"})", R"({"ver": "1", "sha256": "abcd"})"})
        QTest::newRow(invalid) << QByteArray(invalid) << int(firmwareserver::ParseResult::Invalid) << "";
    QTest::newRow("sha256 not hex") << R"({"ver": "1", "sha256": ")" + QByteArray(64, 'x') + "\"}"
                                    << int(firmwareserver::ParseResult::Invalid) << "";
}

QTEST_MAIN(TestFirmwareText)
#include "tst_firmware_text.moc"
