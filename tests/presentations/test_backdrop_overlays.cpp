// Every overlay opens over the kit's one backdrop: the page behind shows through dimmed, never
// black (an opaque capture, so a screen without a compositor shows the same) and never bare,
// and a hosted dialog sits in the card with its border.
#include "constants/app_styles.h"
#include "controllers/crm/crm_controller.h"
#include "core/controller_registry.h"
#include "crm_screen_fixture.h"
#include "l10n/app_localizations.h"
#include "presentations/menu/crm/home/crm_import_leads_submit_widget.h"
#include "presentations/menu/crm/home/crm_sub_tab_extras.h"
#include "presentations/menu/crm/labels/crm_label_selector_widget.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_filters_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_widget.h"
#include "presentations/profile/profile_user_access_level_settings_root_widget.h"
#include "presentations/profile/profile_users_and_permissions_add_edit_users_page.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "widgets/base/vd_backdrop_dialog.h"
#include "controllers/root_controller.h"
#include "presentations/root/global_key_handler.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <functional>

namespace {

// The page: one plain colour, so that what the overlay does to it can be read off any pixel.
const QColor kPage(250, 250, 250);

// Only the overlay under test may change what is seen, so the page takes no colour from a palette
// or style sheet and paints every pixel itself.
class PlainPage final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kPage); }
};

using Opener = std::function<QWidget *(QWidget *window, QWidget *anchor)>;

// A dialog placed inside a host is no longer its own window, so window() gives the surrounding
// top-level widget that carries the backdrop. A null dialog stays null and fails the caller's
// check on the overlay.
QWidget *hostedBy(QDialog *dialog)
{
    return dialog ? dialog->window() : nullptr;
}

// Finds an overlay whose opening call hands back no pointer. A dialog with a parent is still a
// top-level widget, so it is recognised by being visible and having the page as its
// parentWidget(). The first match is returned, which relies on one overlay being open at a time;
// with none open the result is null.
QWidget *topOverlay(QWidget *window)
{
    // The newest top-level overlay of the window, or a full-window layer inside it.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != window && top->isVisible() && top->parentWidget() == window)
            return top;
    return nullptr;
}

struct Overlay {
    const char *name;
    Opener open;
    // True when the overlay must contain a visible card named vdBackdropCard. False makes the
    // corner check look for poEditorPanel instead and leaves out the card checks.
    bool hosted;
};

// The table behind both tests. Building it opens nothing, because each entry holds only a closure
// that the test calls once its page is on screen. The names become row tags and parts of file
// names, and "PO editor" is also matched by text in the key test, so renaming that entry means
// changing the filter there too.
QList<Overlay> overlays()
{
    return {
        Overlay{"CRM settings", Opener([](QWidget *window, QWidget *anchor) {
                    CrmSubTabExtras::showSettingsDialog(anchor);
                    return topOverlay(window);
                }),
                true},
        Overlay{"Manage Labels", Opener([](QWidget *window, QWidget *) {
                    CrmLabelSelectorWidget::openManager(window);
                    return topOverlay(window);
                }),
                true},
        Overlay{"lead import", Opener([](QWidget *, QWidget *anchor) {
                    // The upload lives in a singleton and has to be set before the widget is
                    // shown. Both tests set it back to nullopt at their end so that it does not
                    // carry over into the next row.
                    CRMController::instance().setLeadUpload(CRMImportLeadsBackgroundUploadEntity{});
                    return hostedBy(BuildImportLeadsSubmitWidget::showFor(anchor));
                }),
                true},
        Overlay{"team member form", Opener([](QWidget *window, QWidget *) {
                    auto *form = new ProfileUsersAndPermissionsAddEditUsersPage(std::nullopt, window);
                    return static_cast<QWidget *>(VDBackdropDialog::host(form, window));
                }),
                true},
        Overlay{"access-level editor", Opener([](QWidget *window, QWidget *) {
                    auto *editor = new ProfileUserAccessLevelSettingsRootWidget(
                        QStringLiteral("Sam Staff"), {}, QStringLiteral("1"), QStringLiteral("300"), window);
                    return static_cast<QWidget *>(VDBackdropDialog::host(editor, window));
                }),
                true},
        Overlay{"PO editor", Opener([](QWidget *window, QWidget *) {
                    return static_cast<QWidget *>(
                        OrderMatrixAddEditPOWidget::open(window, std::nullopt, std::nullopt, {}));
                }),
                false},
        Overlay{"My Order Matrix filters", Opener([](QWidget *, QWidget *anchor) {
                    auto *panel = new MyOrderMatrixFiltersWidget(anchor, {});
                    panel->open();
                    return static_cast<QWidget *>(panel);
                }),
                false},
    };
}

} // namespace

// Lets a test data column carry the std::function through addColumn and QFETCH. The macro has to
// stand at global scope, hence its place after the unnamed namespace closes.
Q_DECLARE_METATYPE(Opener)

class TestBackdropOverlays final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageBehindIsDimmed_data();
    void pageBehindIsDimmed();
    void modalOverlayTakesTheKeys_data();
    void modalOverlayTakesTheKeys();

private:
    SampleBackendAppScope m_scope;
    // Declared after the scope, so it is destroyed before it.
    SampleBackendProcess m_backend;
};

void TestBackdropOverlays::initTestCase()
{
    QVERIFY(m_scope.start(20));
    QVERIFY(m_backend.start());
    QVERIFY(CrmScreenFixture::signIn("admin@demo.vantorix.test", "Admin#2025"));
}

void TestBackdropOverlays::cleanupTestCase()
{
    // The controllers are cleared before the scope is finished, the reverse of the order in which
    // things were set up.
    ControllerRegistry::clear();
    m_scope.finish();
}

void TestBackdropOverlays::pageBehindIsDimmed_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    // Seven overlays, two languages and four sizes give 56 rows, with tags such as "CRM settings
    // en 1280x720".
    for (const Overlay &overlay : overlays())
        for (const char *language : {"en", "ar"})
            for (const QSize size : {QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)})
                QTest::addRow("%s %s %dx%d", overlay.name, language, size.width(), size.height())
                    << overlay.open << overlay.hosted << QString::fromLatin1(language) << size;
}

void TestBackdropOverlays::pageBehindIsDimmed()
{
    QFETCH(Opener, open);
    QFETCH(bool, hosted);
    QFETCH(QString, language);
    QFETCH(QSize, size);
    // The language is set before any widget is built, so texts and layout direction are right from
    // the start.
    AppLocalizations::setCurrentLanguage(language);
    const Qt::LayoutDirection direction = AppLocalizations::textDirectionFor(language);
    PlainPage window;
    window.setLayoutDirection(direction);
    window.resize(size);
    auto *anchor = new QPushButton(QStringLiteral("Filters"), &window);
    // At the page's end edge, where the pages keep their filter buttons.
    anchor->setGeometry(QStyle::visualRect(direction, QRect(QPoint(), size), QRect(size.width() - 180, 20, 120, 32)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // An opener has to return while its overlay is still up; one that waited for the overlay to
    // close would hang the test here. The QPointer turns null if the overlay deletes itself.
    QPointer<QWidget> overlay = open(&window, anchor);
    QVERIFY(overlay);
    QTRY_VERIFY(overlay->isVisible());
    QCoreApplication::processEvents();
    // grab() renders the overlay and its children only, so any page seen in the picture was drawn
    // by the overlay itself. The format keeps alpha for the opacity check. Widget coordinates
    // serve as image pixels below, which presumes a device pixel ratio of 1.
    const QImage shot = overlay->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(shot.width() >= 1000);
    // The dim covers the whole window.
    QCOMPARE(QRect(overlay->mapTo(overlay->window(), QPoint()), overlay->size()).united(window.rect()),
             QRect(overlay->mapTo(overlay->window(), QPoint()), overlay->size()));
    // Saved ahead of the pixel checks, because a failed check leaves the function at once and the
    // picture is then most useful.
    QVERIFY(shot.save(
        QDir::tempPath()
        + QStringLiteral("/overlay_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))));
    // A corner of the window is page in every overlay: opaque, darker than the page, far from black.
    const QColor seen = shot.pixelColor(4, shot.height() - 4);
    QCOMPARE(seen.alpha(), 255);
    // The page's lightness is 250, so this and the next check together accept 181 to 246.
    QVERIFY2(seen.lightness() < kPage.lightness() - 3, qPrintable(seen.name()));
    QVERIFY2(seen.lightness() > 180, qPrintable(seen.name()));
    // The card's rounded corners show the backdrop: no content squares them off.
    const QString cardName = hosted ? QStringLiteral("vdBackdropCard") : QStringLiteral("poEditorPanel");
    // A missing panel skips the corner check here; for a hosted dialog the missing card fails
    // further down.
    if (auto *card = overlay->findChild<QWidget *>(cardName)) {
        // QRect's right and bottom are the last pixels inside. A card at 100,50 of 400x300 is
        // therefore sampled at 102,52, 497,52, 102,347 and 497,347. The card's rounding must be
        // wide enough to leave these points outside it.
        const QRect box(card->mapTo(overlay, QPoint()), card->size());
        const int inset = 2;
        for (const QPoint corner :
             {box.topLeft() + QPoint(inset, inset), box.topRight() + QPoint(-inset, inset),
              box.bottomLeft() + QPoint(inset, -inset), box.bottomRight() + QPoint(-inset, -inset)}) {
            const QColor at = shot.pixelColor(corner);
            // Only an upper bound: with a backdrop of 200, anything up to 208 passes, so a darker
            // corner is accepted while white content at 255 fails.
            QVERIFY2(at.lightness() <= seen.lightness() + 8,
                     qPrintable(QStringLiteral("corner %1,%2 is %3, the backdrop %4")
                                    .arg(corner.x())
                                    .arg(corner.y())
                                    .arg(at.name(), seen.name())));
        }
    }
    if (hosted) {
        auto *card = overlay->findChild<QWidget *>(QStringLiteral("vdBackdropCard"));
        QVERIFY(card && card->isVisible());
        QVERIFY(card->graphicsEffect());
        QVERIFY(card->width() < overlay->width());
        // The card lies wholly inside the window: none of it is cut off by the window's edges.
        const QRect inOverlay(card->mapTo(overlay, QPoint()), card->size());
        // contains() accepts a card that touches the edges; the width check above already demands
        // that some backdrop remains beside it.
        QVERIFY2(overlay->rect().contains(inOverlay), qPrintable(QStringLiteral("card %1,%2 %3x%4 in %5x%6")
                                                                     .arg(inOverlay.x())
                                                                     .arg(inOverlay.y())
                                                                     .arg(inOverlay.width())
                                                                     .arg(inOverlay.height())
                                                                     .arg(overlay->width())
                                                                     .arg(overlay->height())));
    }
    // Deleting a null pointer does nothing, so an overlay that is already gone is fine. It goes
    // before the resets below, so no live overlay sees its upload or language change.
    delete overlay.data();
    CRMController::instance().setLeadUpload(std::nullopt);
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void TestBackdropOverlays::modalOverlayTakesTheKeys_data()
{
    QTest::addColumn<Opener>("open");
    for (const Overlay &overlay : overlays())
        // The filters panel is a side panel of its page, not a dialog over it.
        if (!overlay.hosted && QByteArray(overlay.name) != "PO editor")
            continue;
        else
            QTest::newRow(overlay.name) << overlay.open;
}

// Over a dimmed page the overlay has the keyboard: the app's section keys leave the page under it
// as it is, and Escape closes the overlay as its close button does (nothing was changed in it).
void TestBackdropOverlays::modalOverlayTakesTheKeys()
{
    QFETCH(Opener, open);
    // Nothing else refers to this object, yet it has to live through the whole test: without a
    // handler for the section keys, an unchanged section would prove nothing.
    GlobalKeyHandler keys;
    // The controller is a singleton that outlasts each row, so the section is put to a known value
    // before the keys are pressed.
    RootController::instance().updateSideBarEnum(SideBarEnum::orderMatrix);
    PlainPage window;
    window.resize(1280, 1000);
    auto *anchor = new QPushButton(QStringLiteral("Open"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPointer<QWidget> overlay = open(&window, anchor);
    QVERIFY(overlay);
    QTRY_VERIFY(overlay->isVisible());
    // Opening can still move the focus, so it is read only after this wait.
    QVERIFY(TestSupport::waitUntilStill());
    // The keys go where the focus is: inside the overlay.
    QWidget *focus = QApplication::focusWidget();
    // isAncestorOf() is false for the widget itself, hence the separate comparison for an overlay
    // that holds the focus directly.
    QVERIFY2(focus && (focus == overlay || overlay->isAncestorOf(focus)),
             focus ? focus->metaObject()->className() : "no focus");
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(focus, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(RootController::instance().sideBarEnum(), SideBarEnum::orderMatrix);
    QVERIFY(overlay && overlay->isVisible());
    // The focus is looked up again because the earlier keys may have moved it; the first widget is
    // the fallback when nothing has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_Escape);
    // Closing may hide the overlay or delete it, and may take some turns of the event loop, so
    // either outcome counts and the check is retried.
    QTRY_VERIFY(!overlay || !overlay->isVisible());
    delete overlay.data();
    CRMController::instance().setLeadUpload(std::nullopt);
}

// Supplies main() with the application object. The moc output is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestBackdropOverlays)
#include "test_backdrop_overlays.moc"
