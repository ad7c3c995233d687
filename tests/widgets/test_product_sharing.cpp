#include "constants/app_enumerations.h"
#include "core/env.h"
#include "platform/desktop_launcher.h"
#include "platform/system_share_sheet.h"
#include "widgets/shared/product_actions.h"

#include "notification_recorder.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

namespace {

// Records what the app hands to the desktop; the listed schemes count as openable.
struct RecordingLauncher final : DesktopLauncher::Backend {
    QStringList openable;
    QList<QUrl> *launched;
    explicit RecordingLauncher(QStringList schemes, QList<QUrl> *out) : openable(std::move(schemes)), launched(out) {}
    bool canLaunch(const QUrl &url) override { return openable.contains(url.scheme()); }
    bool launch(const QUrl &url) override
    {
        launched->append(url);
        return true;
    }
};

struct RecordingSheet final : SystemShareSheet::Backend {
    QStringList *texts;
    explicit RecordingSheet(QStringList *out) : texts(out) {}
    QCoro::Task<void> shareText(QString text, QRect) override
    {
        texts->append(text);
        co_return;
    }
    QCoro::Task<QString> shareFile(QByteArray, QString fileName) override { co_return fileName; }
};

} // namespace

class TestProductSharing final : public QObject {
    Q_OBJECT
private:
    QList<QUrl> m_launched;
    QStringList m_sheet;

private slots:
    void initTestCase()
    {
        Env::loadFromText("VTX_SHARE_MESSAGE_APP_URL=msgapp://send?text=\n"
                          "VTX_SHARE_MESSAGE_URL=https://message.test/send?text=\n"
                          "VTX_SHARE_CHAT_URL=https://chat.test/share?text=\n"
                          "VTX_SHARE_MICROBLOG_URL=https://blog.test/post?text=\n");
        SystemShareSheet::setBackend(std::make_unique<RecordingSheet>(&m_sheet));
    }
    void cleanupTestCase()
    {
        DesktopLauncher::setBackend(nullptr);
        SystemShareSheet::setBackend(nullptr);
    }
    void init()
    {
        m_launched.clear();
        m_sheet.clear();
    }

    void shareTargets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("openable");
        QTest::addColumn<QString>("launched");
        QTest::addColumn<QString>("error");
        const QString encoded = QStringLiteral("A%26B%0Aport%201%20(x)!~*'%C3%A9");
        QTest::newRow("messaging app") << int(ShareTypeEnum::whatsapp) << QStringList{"msgapp", "https"}
                                       << "msgapp://send?text=" + encoded << QString();
        QTest::newRow("messaging web") << int(ShareTypeEnum::whatsapp) << QStringList{"https"}
                                       << "https://message.test/send?text=" + encoded << QString();
        QTest::newRow("messaging none") << int(ShareTypeEnum::whatsapp) << QStringList{} << QString()
                                        << "Unable to launch WhatsApp";
        QTest::newRow("micro-blog") << int(ShareTypeEnum::twitter) << QStringList{"https"}
                                    << "https://blog.test/post?text=" + encoded << QString();
        QTest::newRow("micro-blog none") << int(ShareTypeEnum::twitter) << QStringList{} << QString()
                                         << "Unable to launch Twitter";
        QTest::newRow("chat") << int(ShareTypeEnum::telegram) << QStringList{"https"}
                              << "https://chat.test/share?text=" + encoded + "&url=%20" << QString();
        QTest::newRow("facebook does nothing")
            << int(ShareTypeEnum::facebook) << QStringList{"https"} << QString() << QString();
    }
    void shareTargets()
    {
        QFETCH(int, type);
        QFETCH(QStringList, openable);
        QFETCH(QString, launched);
        QFETCH(QString, error);
        DesktopLauncher::setBackend(std::make_unique<RecordingLauncher>(openable, &m_launched));
        NotificationRecorder notes;
        TestSupport::await(shareText(nullptr, QStringLiteral("A&B\nport 1 (x)!~*'é"), ShareTypeEnum(type)));
        QCOMPARE(m_launched.size(), launched.isEmpty() ? 0 : 1);
        if (!launched.isEmpty())
            QCOMPARE(m_launched.at(0).toString(QUrl::FullyEncoded), launched);
        QTRY_COMPARE(notes.lastBody(NotificationType::error), error);
    }

    void shareSheetGetsTextUnencoded()
    {
        TestSupport::await(shareText(nullptr, QStringLiteral("A&B\nC"), ShareTypeEnum::more));
        QCOMPARE(m_sheet, QStringList{QStringLiteral("A&B\nC")});
    }

    void copyEndsWithLineBreak_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("copied");
        QTest::newRow("both") << "VT-100"
                              << "8 ports"
                              << "VT-100\n8 ports\n";
        QTest::newRow("no description") << "VT-100"
                                        << ""
                                        << "VT-100\n\n";
        QTest::newRow("no part code") << "Product"
                                      << "8 ports"
                                      << "Product\n8 ports\n";
    }
    void copyEndsWithLineBreak()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, copied);
        NotificationRecorder notes;
        TestSupport::await(onProductCopyIconPress(title, description));
        QCOMPARE(QApplication::clipboard()->text(), copied);
        QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Copied"));
    }
};

QTEST_MAIN(TestProductSharing)
#include "test_product_sharing.moc"
