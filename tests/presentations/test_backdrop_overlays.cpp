// Every overlay opens over the kit's one backdrop: the page behind shows through dimmed, never
// black (an opaque capture, so a screen without a compositor shows the same) and never bare,
// and a hosted dialog sits in the card with its border.
#include "constants/app_styles.h"
#include "controllers/crm/crm_controller.h"
#include "core/controller_registry.h"
#include "crm_screen_fixture.h"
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

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// The page: one plain colour, so that what the overlay does to it can be read off any pixel.
const QColor kPage(250, 250, 250);

class PlainPage final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kPage); }
};

using Opener = std::function<QWidget *(QWidget *window, QWidget *anchor)>;

QWidget *hostedBy(QDialog *dialog)
{
    return dialog ? dialog->window() : nullptr;
}

QWidget *topOverlay(QWidget *window)
{
    // The newest top-level overlay of the window, or a full-window layer inside it.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != window && top->isVisible() && top->parentWidget() == window)
            return top;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestBackdropOverlays final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageBehindIsDimmed_data();
    void pageBehindIsDimmed();

private:
    SampleBackendAppScope m_scope;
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
    ControllerRegistry::clear();
    m_scope.finish();
}

void TestBackdropOverlays::pageBehindIsDimmed_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<bool>("hosted");
    QTest::newRow("CRM settings") << Opener([](QWidget *window, QWidget *anchor) {
        CrmSubTabExtras::showSettingsDialog(anchor);
        return topOverlay(window);
    }) << true;
    QTest::newRow("Manage Labels") << Opener([](QWidget *window, QWidget *) {
        CrmLabelSelectorWidget::openManager(window);
        return topOverlay(window);
    }) << true;
    QTest::newRow("lead import") << Opener([](QWidget *, QWidget *anchor) {
        CRMController::instance().setLeadUpload(CRMImportLeadsBackgroundUploadEntity{});
        return hostedBy(BuildImportLeadsSubmitWidget::showFor(anchor));
    }) << true;
    QTest::newRow("team member form") << Opener([](QWidget *window, QWidget *) {
        auto *form = new ProfileUsersAndPermissionsAddEditUsersPage(std::nullopt, window);
        return static_cast<QWidget *>(VDBackdropDialog::host(form, window));
    }) << true;
    QTest::newRow("access-level editor") << Opener([](QWidget *window, QWidget *) {
        auto *editor = new ProfileUserAccessLevelSettingsRootWidget(QStringLiteral("Sam Staff"), {},
                                                                    QStringLiteral("1"), QStringLiteral("300"), window);
        return static_cast<QWidget *>(VDBackdropDialog::host(editor, window));
    }) << true;
    QTest::newRow("PO editor") << Opener([](QWidget *window, QWidget *) {
        return static_cast<QWidget *>(OrderMatrixAddEditPOWidget::open(window, std::nullopt, std::nullopt, {}));
    }) << false;
    QTest::newRow("My Order Matrix filters") << Opener([](QWidget *, QWidget *anchor) {
        auto *panel = new MyOrderMatrixFiltersWidget(anchor, {});
        panel->open();
        return static_cast<QWidget *>(panel);
    }) << false;
}

void TestBackdropOverlays::pageBehindIsDimmed()
{
    QFETCH(Opener, open);
    QFETCH(bool, hosted);
    PlainPage window;
    window.resize(1280, 720);
    auto *anchor = new QPushButton(QStringLiteral("Filters"), &window);
    anchor->setGeometry(1100, 20, 120, 32);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QPointer<QWidget> overlay = open(&window, anchor);
    QVERIFY(overlay);
    QTRY_VERIFY(overlay->isVisible());
    QCoreApplication::processEvents();
    const QImage shot = overlay->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(shot.width() >= 1000);
    QVERIFY(shot.save(
        QDir::tempPath()
        + QStringLiteral("/overlay_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))));
    // A corner of the window is page in every overlay: opaque, darker than the page, far from black.
    const QColor seen = shot.pixelColor(4, shot.height() - 4);
    QCOMPARE(seen.alpha(), 255);
    QVERIFY2(seen.lightness() < kPage.lightness() - 3, qPrintable(seen.name()));
    QVERIFY2(seen.lightness() > 180, qPrintable(seen.name()));
    if (hosted) {
        auto *card = overlay->findChild<QWidget *>(QStringLiteral("vdBackdropCard"));
        QVERIFY(card && card->isVisible());
        QVERIFY(card->graphicsEffect());
        QVERIFY(card->width() < overlay->width());
    }
    delete overlay.data();
    CRMController::instance().setLeadUpload(std::nullopt);
}

QTEST_MAIN(TestBackdropOverlays)
#include "test_backdrop_overlays.moc"
