/*
 * Tests how a product is shared: as an encoded link, through the system share sheet, by copying,
 * and from the share dialog. Recording backends take the place of the desktop launcher and the
 * share sheet and write into lists owned by the test object, which init() empties before each
 * case. The link addresses and the language are set once in initTestCase(), ahead of all tests
 * that depend on them. Dialog tests read the offered, selected and marked items back from the
 * widget and compare the clipboard and notifications after a copy.
 */
#include "constants/app_enumerations.h"
#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/env.h"
#include "l10n/app_localizations.h"
#include "platform/desktop_launcher.h"
#include "platform/system_share_sheet.h"
#include "widgets/custom/product_sharing_widget/product_share_dialog.h"
#include "widgets/shared/product_actions.h"

#include "notification_recorder.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QToolButton>
#include <QVBoxLayout>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Records what the app hands to the desktop; the listed schemes count as openable.
struct RecordingLauncher final : DesktopLauncher::Backend {
    // Compared with QUrl::scheme(), which is lower case, so entries must be lower case too.
    QStringList openable;
    // Not owned. The backend is handed over as a unique_ptr, so the test reads the results from
    // its own list instead.
    QList<QUrl> *launched;
    explicit RecordingLauncher(QStringList schemes, QList<QUrl> *out) : openable(std::move(schemes)), launched(out) {}
    bool canLaunch(const QUrl &url) override { return openable.contains(url.scheme()); }
    // Reports success every time; the error rows of shareTargets() therefore come from canLaunch()
    // refusing the scheme.
    bool launch(const QUrl &url) override
    {
        launched->append(url);
        return true;
    }
};

// Records shared texts and finishes at once without opening a system window. Sharing a file is not
// recorded; it just returns the file name as its result.
struct RecordingSheet final : SystemShareSheet::Backend {
    QStringList *texts;
    explicit RecordingSheet(QStringList *out) : texts(out) {}
    // The text is taken by value, so the coroutine keeps its own copy whatever happens to the
    // caller's string.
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
    // The backends hold raw pointers to these two lists, so they must be removed before the test
    // object goes away.
    QList<QUrl> m_launched;
    QStringList m_sheet;

private slots:
    void initTestCase()
    {
        // Each address ends where the encoded text is appended. The expected links in
        // shareTargets_data() repeat these prefixes, so both places change together.
        Env::loadFromText("VTX_SHARE_MESSAGE_APP_URL=msgapp://send?text=\n"
                          "VTX_SHARE_MESSAGE_URL=https://message.test/send?text=\n"
                          "VTX_SHARE_CHAT_URL=https://chat.test/share?text=\n"
                          "VTX_SHARE_MICROBLOG_URL=https://blog.test/post?text=\n");
        SystemShareSheet::setBackend(std::make_unique<RecordingSheet>(&m_sheet));
        // Looks in another language are taken with VTX_SCREENSHOT_LANG (the English checks then fail).
        const QString language = qEnvironmentVariable("VTX_SCREENSHOT_LANG", QStringLiteral("en"));
        AppLocalizations::setCurrentLanguage(language);
        SettingsController::instance().bindableLocale().setValue(language);
        // Set on the application, so that dialogs created later take the direction of the chosen
        // language.
        qApp->setLayoutDirection(SettingsController::instance().isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
    }
    void cleanupTestCase()
    {
        // Drops the recorders while the lists they point to still exist.
        DesktopLauncher::setBackend(nullptr);
        SystemShareSheet::setBackend(nullptr);
    }
    // Runs before every data row, so the count of launched links in shareTargets() covers the
    // current row alone.
    void init()
    {
        m_launched.clear();
        m_sheet.clear();
    }

    // A row expects either a launched link or an error text, except the last one, which expects
    // neither.
    void shareTargets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("openable");
        QTest::addColumn<QString>("launched");
        QTest::addColumn<QString>("error");
        // The ampersand becomes %26, since a bare one would start a new query parameter; the line
        // break becomes %0A and a space %20 rather than a plus sign. The accented letter turns
        // into its two UTF-8 bytes, and ( ) ! ~ * ' stay as they are.
        const QString encoded = QStringLiteral("A%26B%0Aport%201%20(x)!~*'%C3%A9");
        // With both schemes openable the app link wins; the next row takes that scheme away and
        // expects the web address instead.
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
        // This target also gets a url parameter holding nothing but an encoded space.
        QTest::newRow("chat") << int(ShareTypeEnum::telegram) << QStringList{"https"}
                              << "https://chat.test/share?text=" + encoded + "&url=%20" << QString();
        // Even with https openable, this type produces neither a link nor an error.
        QTest::newRow("facebook does nothing")
            << int(ShareTypeEnum::facebook) << QStringList{"https"} << QString() << QString();
    }
    void shareTargets()
    {
        QFETCH(int, type);
        QFETCH(QStringList, openable);
        QFETCH(QString, launched);
        QFETCH(QString, error);
        // Replaced for each row, because the openable schemes are fixed when the recorder is made.
        DesktopLauncher::setBackend(std::make_unique<RecordingLauncher>(openable, &m_launched));
        NotificationRecorder notes;
        TestSupport::await(shareText(nullptr, QStringLiteral("A&B\nport 1 (x)!~*'é"), ShareTypeEnum(type)));
        // At most one launch: once the app link has been opened, the web address must not be
        // opened as well.
        QCOMPARE(m_launched.size(), launched.isEmpty() ? 0 : 1);
        if (!launched.isEmpty())
            QCOMPARE(m_launched.at(0).toString(QUrl::FullyEncoded), launched);
        // Polled, since the notification may arrive after the share call is done. Rows without an
        // error expect an empty body.
        QTRY_COMPARE(notes.lastBody(NotificationType::error), error);
    }

    // On the desktop itself, the messaging app's own link counts as openable when a program is
    // registered for its scheme, so it is tried before the web address.
    void appLinkOpensThroughARegisteredProgram()
    {
        // A private configuration folder, so the result does not depend on the programs set up on
        // the machine running the test.
        QTemporaryDir config;
        QFile list(config.filePath(QStringLiteral("mimeapps.list")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // A default-application entry for the msgapp scheme. The test does not create the named
        // desktop file, so the entry alone has to count as a registered program.
        list.write("[Default Applications]\nx-scheme-handler/msgapp=msgapp.desktop;\n");
        // Closing writes the buffered text out before the lookup reads the file.
        list.close();
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // Runs on early returns from failed checks too. If the variable was unset, it comes back
        // empty, which the XDG rules treat like unset.
        const auto restore = qScopeGuard([&saved] { qputenv("XDG_CONFIG_HOME", saved); });
        // Removes the recorder left by shareTargets(), so the desktop's own lookup answers.
        DesktopLauncher::setBackend(nullptr);
        QVERIFY(DesktopLauncher::canLaunch(QUrl(QStringLiteral("msgapp://send?text=a"))));
        QVERIFY(!DesktopLauncher::canLaunch(QUrl(QStringLiteral("nohandler-vtx://send?text=a"))));
        // A URL with a scheme is not enough: without a registered handler it is refused. The https
        // address below passes although the list has no entry for it.
        QVERIFY(!DesktopLauncher::canLaunch(QUrl(QStringLiteral("javascript:alert(1)"))));
        QVERIFY(DesktopLauncher::canLaunch(QUrl(QStringLiteral("https://message.test/send?text=a"))));
    }

    // Percent encoding belongs to the link targets; the share sheet must receive the ampersand and
    // the line break unchanged.
    void shareSheetGetsTextUnencoded()
    {
        TestSupport::await(shareText(nullptr, QStringLiteral("A&B\nC"), ShareTypeEnum::more));
        QCOMPARE(m_sheet, QStringList{QStringLiteral("A&B\nC")});
    }

    // The text is title, line break, description, line break. An empty description keeps its own
    // break, so "VT-100" is copied with two breaks after it.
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

    // The share dialog of a product for a signed-out user: no prices; the items it offers and
    // pre-selects follow the product's links and highlights; a row, the select-all toggle, Copy
    // and Escape.
    void shareDialogOffersTheProductsItems()
    {
        ProductLocalModelV2 product;
        product.modelId = QStringLiteral("m-1");
        product.partcode = QStringLiteral("VT-100");
        product.onelineDescription = QStringLiteral("8 ports");
        product.hardwareSpecification = QStringList{QStringLiteral("8 ports")};
        product.hasDatasheet = true;
        product.hasCLI = true; // without a link: no row
        // The links are stored as JSON text. The video and the gallery get rows although no flag
        // is set for them here, while the command-line entry has its flag but an empty link and
        // gets none.
        product.documentDetails =
            QStringLiteral("{\"youtubelink\":\"https://video.test/v\",\"datasheetlink\":\"https://docs.test/ds.pdf\","
                           "\"clilink\":\"\",\"gallerylink\":\"https://gallery.test/vt-100\"}");
        QDialog dialog;
        // A child of the dialog, because copying and Escape have to close the window that contains
        // it.
        auto *share = new ProductShareDialog(product, &dialog);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(share);
        dialog.show();
        QVERIFY(!share->showsPrices());
        using I = ShareItemEnum;
        // The video and gallery links start selected; the highlights, the comparison and the data
        // sheet are offered but left off.
        QCOMPARE(share->selectedItems(), (QList<I>{I::youtubeVideo, I::gallery}));
        QCOMPARE(share->offeredItems(),
                 (QList<I>{I::hardwareHighlights, I::youtubeVideo, I::compareModels, I::datasheet, I::gallery}));
        // The captions also serve as the object names of the row buttons, which is how the Compare
        // Models button is found below.
        QCOMPARE(share->optionCaptions(),
                 (QStringList{"Hardware Highlights", "Youtube Video Link", "Compare Models", "Data Sheet", "Gallery"}));
        // A press on a row selects its item; the toggle selects all, then none.
        auto *compare = share->findChild<QToolButton *>(QStringLiteral("Compare Models"));
        QVERIFY(compare);
        QTest::mouseClick(compare, Qt::LeftButton);
        // Listed in the order of selection, not of display: Compare Models comes last here
        // although it is offered third.
        QCOMPARE(share->selectedItems(), (QList<I>{I::youtubeVideo, I::gallery, I::compareModels}));
        auto *all = share->findChild<QToolButton *>(QStringLiteral("shareSelectAll"));
        // Three of the five items are selected at this point, and the press completes the
        // selection instead of clearing it. The tooltip names what the next press will do.
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(share->allSelected());
        QCOMPARE(all->toolTip(), QStringLiteral("Unselect All"));
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(share->selectedItems().isEmpty());
        QCOMPARE(all->toolTip(), QStringLiteral("Select All"));
        // Copy closes the dialog, then puts the composed text on the clipboard.
        share->toggleItem(I::datasheet);
        // After the clearing, the data sheet is the sole selected item, so its link must appear
        // and the video's must not. The text is composed before copy() closes the dialog.
        const QString text = share->composeText();
        QVERIFY2(text.contains(QLatin1String("https://docs.test/ds.pdf")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("https://video.test/v")));
        NotificationRecorder notes;
        share->copy();
        // The dialog must already be hidden when copy() returns, whereas the notification is
        // waited for.
        QVERIFY(!dialog.isVisible());
        QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Copied"));
        QCOMPARE(QApplication::clipboard()->text(), text);
        // Escape closes it too.
        dialog.show();
        // The key goes to the share widget rather than to the dialog, so the dialog must close
        // although it is not the direct target.
        QTest::keyClick(share, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // The share dialog of a signed-in user whose rights show prices: every level the rights show
    // is offered (L1 to GPL) before the other items; the dearest level below the GPL that has an
    // amount in the chosen column starts selected and marked.
    void shareDialogOffersPriceLevels_data()
    {
        using I = ShareItemEnum;
        QTest::addColumn<bool>("gpl");
        // Index into the currencies of the single price column: 0 is USD, 1 is AED.
        QTest::addColumn<int>("currency");
        QTest::addColumn<QList<I>>("offered");
        QTest::addColumn<QList<I>>("selected");
        QTest::addColumn<QList<I>>("marked");
        // No data sheet among these, because this test's product has no such link.
        const QList<I> others{I::hardwareHighlights, I::youtubeVideo, I::compareModels, I::gallery};
        // In USD, L1 is 130, L2 125 and L3 123.50. All have amounts, yet L3 alone is pre-selected,
        // listed after the two links.
        QTest::newRow("every level, L3 has an amount")
            << true << 0 << QList<I>{I::l1, I::l2, I::l3, I::gpl} + others
            << QList<I>{I::youtubeVideo, I::gallery, I::l3} << QList<I>{I::l3};
        // The AED entry has no L3 amount. L3 is still offered, since offering follows the rights,
        // but the selection falls back to L2.
        QTest::newRow("no L3 amount: L2, never the GPL")
            << true << 1 << QList<I>{I::l1, I::l2, I::l3, I::gpl} + others
            << QList<I>{I::youtubeVideo, I::gallery, I::l2} << QList<I>{I::l2};
        QTest::newRow("no GPL right") << false << 0 << QList<I>{I::l1, I::l2, I::l3} + others
                                      << QList<I>{I::youtubeVideo, I::gallery, I::l3} << QList<I>{I::l3};
    }
    void shareDialogOffersPriceLevels()
    {
        using I = ShareItemEnum;
        QFETCH(bool, gpl);
        QFETCH(int, currency);
        QFETCH(QList<I>, offered);
        QFETCH(QList<I>, selected);
        QFETCH(QList<I>, marked);
        AppAccessLevelEntity access;
        access.priceColumns = {{"uae", "AE", {{"usd", "$"}, {"aed", ""}}}};
        // One row for the one country and one value per currency, matching the shape of
        // priceColumns above.
        access.priceGrid = {{true, true}};
        access.priceView = access.showL1price = access.showL2price = access.showL3price = true;
        access.showGpl = gpl;
        AuthController &auth = AuthController::instance();
        auth.bindableAccessLevel().setValue(access);
        auth.bindableIsLoggedIn().setValue(true);
        SettingsController::instance().bindableSelectedPriceCurrencyIndex().setValue(currency);
        // Signs out and resets the rights and the currency even when a check fails and returns
        // early, so the next row and the signed-out tests start clean.
        const auto signOut = qScopeGuard([&auth] {
            auth.bindableIsLoggedIn().setValue(false);
            auth.bindableAccessLevel().setValue(AppAccessLevelEntity());
            SettingsController::instance().bindableSelectedPriceCurrencyIndex().setValue(0);
        });
        ProductLocalModelV2 product;
        product.modelId = QStringLiteral("m-2");
        product.partcode = QStringLiteral("VS-1");
        product.hardwareSpecification = QStringList{QStringLiteral("24 ports")};
        ProductLevelPriceLocalModel uae;
        uae.country = QStringLiteral("UAE");
        uae.iso2 = QStringLiteral("AE");
        ProductLevelPriceSinglePriceLocalModel usd;
        usd.currency = QStringLiteral("USD");
        usd.symbol = QStringLiteral("$");
        usd.l1 = QStringLiteral("130");
        usd.l2 = QStringLiteral("125");
        usd.l3 = QStringLiteral("123.50");
        usd.gpl = QStringLiteral("150");
        // Starts as a copy of the USD entry, so L1, L2 and GPL keep their amounts.
        ProductLevelPriceSinglePriceLocalModel aed = usd;
        aed.currency = QStringLiteral("AED");
        aed.symbol.clear();
        // Leaves the optional without a value, which is how a missing amount is stored, as opposed
        // to a zero.
        aed.l3.reset();
        // The list holds copies, so both entries must be complete by now; the same goes for uae
        // and price in the assignments below.
        uae.prices = {usd, aed};
        ProductPriceV2LocalModel price;
        price.levelPrice = {uae};
        product.priceV2 = price;
        product.documentDetails =
            QStringLiteral("{\"youtubelink\":\"https://video.test/v\",\"gallerylink\":\"https://gallery.test/v\"}");
        QDialog dialog;
        auto *share = new ProductShareDialog(product, &dialog);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(share);
        dialog.show();
        QVERIFY(share->showsPrices());
        QCOMPARE(share->offeredItems(), offered);
        QCOMPARE(share->selectedItems(), selected);
        QCOMPARE(share->markedItems(), marked);
        // One pointing hand per level shown.
        QCOMPARE(share->findChildren<QToolButton *>(QStringLiteral("shareHand")).size(), gpl ? 4 : 3);
        // With VTX_SCREENSHOT_DIR set, a picture is saved per row, named after the GPL right and
        // the currency index: share_dialog_prices_10.png is GPL shown with USD.
        if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty())
            dialog.grab().save(folder + QStringLiteral("/share_dialog_prices_%1%2.png").arg(int(gpl)).arg(currency));
    }

    // The dialog formats amounts without a symbol, grouped in thousands, with at most two decimals
    // and no trailing zeros: 1234.5 gives 1,234.5 and 0.126 gives 0.13.
    void shareDialogPrices_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << 1234.5 << "1,234.5";
        QTest::newRow("whole") << 1200.0 << "1,200";
        QTest::newRow("two decimals") << 17369.25 << "17,369.25";
        QTest::newRow("rounded to two") << 0.126 << "0.13";
    }
    void shareDialogPrices()
    {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QCOMPARE(ProductShareDialog::formatPrice(amount), shown);
    }
};

// The clipboard, the mouse clicks and the dialogs all need the application object that this macro
// creates before running the tests.
QTEST_MAIN(TestProductSharing)
#include "test_product_sharing.moc"
