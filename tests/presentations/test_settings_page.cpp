/*
 * Drives the settings page and its language page with real clicks, and checks them against the one
 * SettingsController that the whole process shares. The temporary database is opened once, before
 * that controller is first asked for. Since the controller carries its state from one test to the
 * next, init sets the locale and the chosen page again before a test builds its widgets. Some
 * tests change the controller and read the page; others click the page and read the controller,
 * the catalog or the stored locale.
 */
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "data/store/app_database.h"
#include "l10n/app_localizations.h"
#include "presentations/menu/settings/settings_app_language_page.h"
#include "presentations/menu/settings/settings_page.h"
#include "presentations/menu/settings/settings_tile_button.h"
#include "temporary_database.h"
#include "widgets/base/custom_switch_widget.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QtTest>

// The settings dialog: its size after the window, the page switching and the language choice.
class TestSettingsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void dialogSize_data();
    void dialogSize();
    void choosingGermanSwitchesCatalogAndStoredLocale();
    void choosingALanguageClosesTheDialog();
    void pagesFollowTheController();
    void closeButtonSitsAtTheEndEdge_data();
    void closeButtonSitsAtTheEndEdge();
    void shortcutRowsListTheCategories();
    void shortcutCaptionsStandAtTheStartEdge_data();
    void shortcutCaptionsStandAtTheStartEdge();
    void presentationModeIsTheKitSwitch_data();
    void presentationModeIsTheKitSwitch();

private:
    // Held by the test object rather than by a test, so the database opened in initTestCase stays
    // for the whole run.
    TemporaryDatabase m_dir;
};

void TestSettingsPage::initTestCase()
{
    // The database has to be open before the controller is first requested; the language test
    // later reads the stored locale back through SettingsLocalRepository.
    m_dir.open();
    SettingsController::instance();
}

void TestSettingsPage::init()
{
    // Qt Test calls this before every data row as well as every plain test, so a test that leaves
    // the locale at "de" or "ar" does not affect the next one.
    SettingsController::instance().setLocale(QStringLiteral("en"));
    SettingsController::instance().updateSettingsSideBarEnum(SettingsSideBarEnum::general,
                                                             QStringLiteral("/settings-general-page"));
}

void TestSettingsPage::dialogSize_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("dialog");
    // The rows fit 65 % of the width and 90 % of the height, with 600 x 500 as the floor. Here 800
    // gives 520 and 400 gives 360, both below it; in the next row 1020 gives 663, but 550 gives
    // only 495; in the last 2000 x 1000 gives 1300 x 900.
    QTest::newRow("small window hits both minimums") << QSize(800, 400) << QSize(600, 500);
    QTest::newRow("narrow width, minimum height") << QSize(1020, 550) << QSize(663, 500);
    QTest::newRow("large window scales") << QSize(2000, 1000) << QSize(1300, 900);
}

void TestSettingsPage::dialogSize()
{
    QFETCH(QSize, window);
    QFETCH(QSize, dialog);
    QCOMPARE(SettingsPage::dialogSize(window), dialog);

    // Shown in a window of that size, the page takes exactly that size.
    QWidget host;
    host.resize(window);
    host.show();
    // Declared after host on purpose: locals are destroyed in reverse order, so the dialog leaves
    // its parent before host goes and would delete its children.
    QDialog shell(&host);
    auto *layout = new QVBoxLayout(&shell);
    auto *page = new SettingsPage;
    layout->addWidget(page);
    shell.show();
    // The layout settles through events, hence the wait. In the first row the page ends up taller
    // than its window, 500 against 400.
    QTRY_COMPARE(page->size(), dialog);
}

void TestSettingsPage::choosingGermanSwitchesCatalogAndStoredLocale()
{
    SettingsAppLanguagePage page;
    page.show();
    SettingsTileButton *german = page.tile(QStringLiteral("de"));
    QVERIFY(german);
    // init has set "en", so the starting selection is known and the click below is a real change.
    QVERIFY(page.tile(QStringLiteral("en"))->isSelected());
    QVERIFY(!german->isSelected());

    QTest::mouseClick(german, Qt::LeftButton);

    QVERIFY(AppLocalizations::current());
    QCOMPARE(AppLocalizations::current()->localeName(), QStringLiteral("de"));
    // A translated string is compared as well as the locale name, to show that the texts
    // themselves changed.
    QCOMPARE(AppLocalizations::current()->constantGeneral(), QStringLiteral("Allgemein"));
    QCOMPARE(SettingsController::instance().locale(), QStringLiteral("de"));
    // Read through a new repository object, not the controller, so this checks what was stored.
    // With nothing stored, value_or gives an empty string and the comparison fails instead of
    // throwing.
    QCOMPARE(SettingsLocalRepository().getLocale().value_or(QString()), QStringLiteral("de"));
    QVERIFY(german->isSelected());
    QVERIFY(!page.tile(QStringLiteral("en"))->isSelected());
}

void TestSettingsPage::choosingALanguageClosesTheDialog()
{
    QWidget host;
    host.resize(1280, 800);
    host.show();
    // Owned by host, which deletes it together with its layout and page when the test returns.
    auto *shell = new QDialog(&host);
    auto *layout = new QVBoxLayout(shell);
    auto *page = new SettingsPage;
    layout->addWidget(page);
    // The spy must be connected before the language is clicked. The count is later compared
    // without waiting, so the dialog has to be rejected during the click itself.
    QSignalSpy rejected(shell, &QDialog::rejected);
    shell->show();

    QTest::mouseClick(page->sideBarTile(SettingsSideBarEnum::appLang), Qt::LeftButton);
    // Read only after the sidebar click, because that click is what puts the language page in
    // place; the cast gives null if another page is showing.
    auto *languages = qobject_cast<SettingsAppLanguagePage *>(page->currentPage());
    QVERIFY(languages);
    QTest::mouseClick(languages->tile(QStringLiteral("ar")), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(SettingsController::instance().isRtl());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

void TestSettingsPage::pagesFollowTheController()
{
    auto &settings = SettingsController::instance();
    // Opened on the update page (as the profile menu's update entry does).
    settings.updateSettingsSideBarEnum(SettingsSideBarEnum::appUpdate, QStringLiteral("/settings-app-update-page"));
    // Built after the controller was set, so the page has to take its first tile from the
    // controller's present state and not from a later change.
    SettingsPage page;
    page.show();
    QVERIFY(page.sideBarTile(SettingsSideBarEnum::appUpdate)->isSelected());
    QVERIFY(!page.sideBarTile(SettingsSideBarEnum::general)->isSelected());
    // Kept only to compare addresses after the switch; nothing is read through it once the click
    // has been made.
    QWidget *update = page.currentPage();

    QTest::mouseClick(page.sideBarTile(SettingsSideBarEnum::shortcuts), Qt::LeftButton);
    // One click has to write both values, the enum and the route, since the controller holds them
    // separately.
    QCOMPARE(settings.settingsSideBarEnum(), SettingsSideBarEnum::shortcuts);
    QCOMPARE(settings.settingsRoute(), QStringLiteral("/settings-shortcuts-page"));
    QVERIFY(page.currentPage() != update);
    QVERIFY(page.sideBarTile(SettingsSideBarEnum::shortcuts)->isSelected());
    QVERIFY(!page.sideBarTile(SettingsSideBarEnum::appUpdate)->isSelected());

    // Signed out: no price-list rows and the profile row reads "Login".
    QStringList keys;
    // Collects captions and key texts alike from the page now showing, so the checks below ask
    // only whether a text is present, not where.
    for (const QLabel *label : page.currentPage()->findChildren<QLabel *>())
        keys << label->text();
    QVERIFY(keys.contains(QStringLiteral("Login")));
    QVERIFY(!keys.contains(QStringLiteral("Price List")));
    QVERIFY(keys.contains(QStringLiteral("Ctrl+,")));
    QVERIFY(keys.contains(QStringLiteral("Alt+F4")));
}

void TestSettingsPage::closeButtonSitsAtTheEndEdge_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("atLeft");
    QTest::newRow("left to right") << QStringLiteral("en") << false;
    QTest::newRow("arabic") << QStringLiteral("ar") << true;
}

void TestSettingsPage::closeButtonSitsAtTheEndEdge()
{
    QFETCH(QString, language);
    QFETCH(bool, atLeft);
    // Set before the page is built, so the page is laid out in the right direction from the start.
    SettingsController::instance().setLocale(language);
    SettingsPage page;
    page.setFixedSize(900, 600);
    page.show();
    QToolButton *close = page.closeButton();
    const QRect area = close->parentWidget()->rect();
    QTRY_COMPARE(close->geometry().top(), 14);
    // QRect::right() is the last column inside the rectangle, so the free space after it is width
    // - right - 1: with a width of 600 and right at 589, the gap is 600 - 589 - 1 = 10.
    if (atLeft)
        QCOMPARE(close->geometry().left(), 10);
    else
        QCOMPARE(area.width() - close->geometry().right() - 1, 10);
    // The page area lies right of the sidebar left to right, left of it right to left.
    QCOMPARE(close->parentWidget()->geometry().left() == 0, atLeft);
}

void TestSettingsPage::presentationModeIsTheKitSwitch_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("left to right") << QStringLiteral("en");
    QTest::newRow("arabic") << QStringLiteral("ar");
}

void TestSettingsPage::presentationModeIsTheKitSwitch()
{
    QFETCH(QString, language);
    SettingsController::instance().setLocale(language);
    // Starts from off, so that the click further down can only turn the mode on.
    SettingsController::instance().setPresentationMode(false);
    SettingsPage page;
    page.setFixedSize(900, 600);
    page.show();
    // Positions and the grabbed picture are read below, so the window must first be exposed and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *toggle = page.findChild<CustomSwitchWidget *>(QStringLiteral("presentationMode"));
    QVERIFY(toggle);
    QCOMPARE(toggle->width(), 48);
    auto *caption = page.findChild<QLabel *>(QStringLiteral("presentationModeCaption"));
    QVERIFY(caption);
    // The caption at the start edge, the switch at the end.
    const int captionX = caption->mapTo(&page, QPoint(0, 0)).x();
    // Both positions are taken in the page's coordinates; x values relative to different parents
    // could not be compared.
    const int toggleX = toggle->mapTo(&page, QPoint(0, 0)).x();
    // One comparison covers both directions: the switch must be left of the caption in Arabic and
    // must not be in English.
    QCOMPARE(toggleX < captionX, language == QLatin1String("ar"));
    // The caption's text stands at the start edge of the page body.
    const QWidget *body = caption->parentWidget();
    // Distance from the edge where reading starts. In Arabic that is the right one: a body 600
    // wide with the caption's right() at 579 gives 600 - 579 - 1 = 20.
    const int start =
        language == QLatin1String("ar") ? body->width() - caption->geometry().right() - 1 : caption->geometry().left();
    QVERIFY(start < 60);
    // Leaves one picture per language in the temporary directory, and the test fails if it cannot
    // be written.
    QVERIFY(page.grab().save(QDir::tempPath() + QStringLiteral("/settings_general_%1.png").arg(language)));
    // A click turns it and stores the mode; the controller's value comes back to the switch.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTRY_VERIFY(SettingsController::instance().presentationMode());
    QVERIFY(toggle->value());
    // The other direction: the change is made in the controller, and the switch has to follow
    // without a click.
    SettingsController::instance().setPresentationMode(false);
    QTRY_VERIFY(!toggle->value());
    SettingsController::instance().setLocale(QStringLiteral("en"));
}

void TestSettingsPage::shortcutRowsListTheCategories()
{
    // Signed out, with five top-level categories in the catalog tree.
    auto &settings = SettingsController::instance();
    ProductSidebarEntity tree;
    // Five names, so the list must offer Alt+1 to Alt+5, in this order.
    tree.productTabs = QStringList{"Switches", "Routers", "Wireless", "Cameras", "Cables"};
    settings.setProductSidebar(tree);
    settings.updateSettingsSideBarEnum(SettingsSideBarEnum::shortcuts, QStringLiteral("/settings-shortcuts-page"));
    SettingsPage page;
    page.show();
    QWidget *rows = page.currentPage()->findChild<QWidget *>(QStringLiteral("shortcutRows"));
    QVERIFY(rows);
    QStringList keys;
    for (QLabel *label : rows->findChildren<QLabel *>(QStringLiteral("shortcutKeys")))
        keys << label->text();
    // The order counts here: ten fixed shortcuts, then one Alt+number per category, then the
    // settings shortcut.
    QCOMPARE(keys, (QStringList{"Alt+F4", "Ctrl+F", "Ctrl+Shift+D", "Ctrl+Shift+P", "Ctrl+Shift+O", "Ctrl+Shift+G",
                                "Ctrl+Shift+S", "Ctrl+Shift+L", "Ctrl+Shift+F", "Ctrl+Shift+M", "Alt+1", "Alt+2",
                                "Alt+3", "Alt+4", "Alt+5", "Ctrl+,"}));
    QStringList captions;
    for (QLabel *label : rows->findChildren<QLabel *>()) {
        // Key labels carry the object name "shortcutKeys", so a label without a name is taken as a
        // caption. A name given to the caption labels would empty this list.
        if (label->objectName().isEmpty())
            captions << label->text();
    }
    QVERIFY(captions.contains(QStringLiteral("Login")));
    // Ten fixed rows come before the categories, so these sit at positions 10 to 14. Adding a
    // fixed shortcut ahead of them moves this offset and the list of keys above.
    QCOMPARE(captions.mid(10, 5), tree.productTabs);
    settings.setProductSidebar(std::nullopt);
}

void TestSettingsPage::shortcutCaptionsStandAtTheStartEdge_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("left to right") << QStringLiteral("en");
    QTest::newRow("arabic") << QStringLiteral("ar");
}

// Every caption's text, the catalog's left-to-right category names in Arabic too, stands at the
// start edge of its row, apart from its keys at the end edge.
void TestSettingsPage::shortcutCaptionsStandAtTheStartEdge()
{
    QFETCH(QString, language);
    auto &settings = SettingsController::instance();
    settings.setLocale(language);
    // The check macros return from the function when they fail, so the shared controller is
    // restored by a guard that runs on those paths too.
    auto restore = qScopeGuard([&settings] {
        settings.setProductSidebar(std::nullopt);
        settings.setLocale(QStringLiteral("en"));
    });
    ProductSidebarEntity tree;
    tree.productTabs = QStringList{"Switches", "Optical Modules"};
    settings.setProductSidebar(tree);
    settings.updateSettingsSideBarEnum(SettingsSideBarEnum::shortcuts, QStringLiteral("/settings-shortcuts-page"));
    SettingsPage page;
    page.setFixedSize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QWidget *rows = page.currentPage()->findChild<QWidget *>(QStringLiteral("shortcutRows"));
    QVERIFY(rows);
    QVERIFY(page.grab().save(QDir::tempPath() + QStringLiteral("/settings_shortcuts_%1.png").arg(language)));
    const bool rtl = language == QLatin1String("ar");
    int checked = 0;
    for (QLabel *caption : rows->findChildren<QLabel *>()) {
        if (!caption->objectName().isEmpty() || !caption->isVisibleTo(rows))
            continue;
        // The drawn pixels are measured, not the label's geometry: a label may fill its row while
        // its text is aligned to the wrong side.
        const QImage image = caption->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The corner pixel stands for the background; a pixel of another colour counts as text,
        // and ink grows to the box around them.
        const QRgb ground = image.pixel(0, 0);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != ground)
                    ink |= QRect(x, y, 1, 1);
        // Without ink there is no edge to measure, so a caption that draws nothing fails here,
        // named by its text.
        QVERIFY2(!ink.isEmpty(), qPrintable(caption->text()));
        // ink is relative to the caption, so its corner is moved into the coordinates of rows
        // before the distance is taken; the size stays as it is.
        const QRect inRows(caption->mapTo(rows, ink.topLeft()), ink.size());
        const int start = rtl ? rows->width() - inRows.right() - 1 : inRows.left();
        QVERIFY2(start < 60, qPrintable(QStringLiteral("%1 starts %2 from the edge").arg(caption->text()).arg(start)));
        ++checked;
    }
    // Guards against a loop that skipped everything. Going by the list in the test above, two
    // categories make 10 + 2 + 1 = 13 captions.
    QVERIFY(checked > 10);
}

// The class is declared in this source file, so the moc output has to be included here, after it.
QTEST_MAIN(TestSettingsPage)
#include "test_settings_page.moc"
