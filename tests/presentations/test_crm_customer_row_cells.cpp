#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/crm/crm_controller.h"
#include "l10n/app_localizations.h"
#include "data/models/remote/crm/crm_import_remote_models.h"
#include "presentations/menu/crm/home/crm_customer_list_source.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"
#include "presentations/menu/crm/home/crm_customer_rows_delegate.h"
#include "presentations/menu/crm/home/crm_like_duplicate_list_view_widget.h"
#include "presentations/menu/crm/home/crm_row_text_measures.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/hover_tooltip.h"
#include "widgets/shared/list_page/list_page_rows_model.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int kRowCellsWidth = 1280;
// A list row's width in a 1280 px window, beside the side bar and inside the page's padding.
constexpr int kRowWidthAt1280 = 1140;

CrmLeadRemoteModel rowCellsLead()
{
    CrmLeadRemoteModel lead;
    lead.customerId = QStringLiteral("C-1");
    lead.customerType = QStringLiteral("Customer");
    lead.customerName = QStringLiteral("Harbour Goods");
    lead.country = QStringLiteral("Kenya");
    lead.countryIso2 = QStringLiteral("KE");
    lead.amName = QStringLiteral("Daniel Okafor");
    lead.lastInteractedDate = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    return lead;
}

CrmCustomerListTileWidget::Config rowCellsConfig(const QString &tab, const std::optional<QString> &search = {})
{
    CrmCustomerListTileWidget::Config config;
    config.tabValue = tab;
    config.searchText = search;
    config.columns = CrmCustomerListColumns::forTab(tab, QStringLiteral("All"), false, true, true, kRowCellsWidth);
    return config;
}

// How many pixels of the widget, drawn, are the colour.
int rowCellsPixels(QWidget *widget, const QColor &color)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)).rgb() == color.rgb() ? 1 : 0;
    return n;
}

// The tooltip found anywhere on the row, scanning every fourth pixel of its middle line.
QStringList rowCellsTooltips(const CrmCustomerListTileWidget &tile)
{
    QStringList tips;
    for (int x = 0; x < tile.width(); x += 4) {
        const QString tip = tile.tooltipAt(QPoint(x, tile.height() / 2));
        if (!tip.isEmpty() && !tips.contains(tip))
            tips.append(tip);
    }
    return tips;
}

} // namespace

// The cells of a CRM customer row as drawn: the search text marked in every searched cell (and
// in the like-duplicate rows), the partner icon and its type, the reminder dot with its remark,
// the lock with its card and glow, and the label chips that choose the label's list.
class TestCrmCustomerRowCells final : public QObject {
    Q_OBJECT
private slots:
    void searchIsMarkedInEverySearchedCell_data();
    void searchIsMarkedInEverySearchedCell();
    void rightToLeftRowKeepsTheSpaces();
    void partnerIconNamesTheType();
    void reminderDotCarriesItsRemark();
    void lockNearItsReleaseGlows();
    void lockStandsMirroredRightToLeft();
    void lockStaysInItsCell_data();
    void lockStaysInItsCell();
    void labelChipsChooseTheLabel();
    void keptFaceFollowsTheRow_data();
    void keptFaceFollowsTheRow();
    void faceDrawnAgainTakesTheKeptMemory();
    void menuButtonComesWithTheFirstHover_data();
    void menuButtonComesWithTheFirstHover();
    void keptMeasuresAnswerAsTheFontDoes_data();
    void keptMeasuresAnswerAsTheFontDoes();
    void menuButtonLeavesTheLastContactBare_data();
    void menuButtonLeavesTheLastContactBare();
    void numberStandsAsFarFromTheCompanyInBothDirections();
    void numberReadsWithItsStopAfterTheDigits_data();
    void numberReadsWithItsStopAfterTheDigits();
    void textCutShortIsItsTooltip_data();
    void textCutShortIsItsTooltip();
    void partnerNameThatFitsIsWhole_data();
    void partnerNameThatFitsIsWhole();
    void dividerIsTheLineDrawnOnTheRow_data();
    void dividerIsTheLineDrawnOnTheRow();
};

void TestCrmCustomerRowCells::searchIsMarkedInEverySearchedCell_data()
{
    QTest::addColumn<QString>("search");
    QTest::newRow("name") << "harbour";
    QTest::newRow("country") << "keny";
    QTest::newRow("account manager") << "okafor";
    QTest::newRow("last contact") << "2026";
    QTest::newRow("nowhere") << "zzz";
}

void TestCrmCustomerRowCells::searchIsMarkedInEverySearchedCell()
{
    QFETCH(QString, search);
    const QColor mark = styles().colors().highlightColor;
    CrmCustomerListTileWidget tile(rowCellsConfig(QStringLiteral("All"), search));
    tile.bind(0, rowCellsLead());
    tile.resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    const bool found = search != QLatin1String("zzz");
    QCOMPARE(rowCellsPixels(&tile, mark) > 0, found);

    // The like-duplicate row marks the same way.
    CrmLikeDuplicateLeadRemoteModel duplicate;
    duplicate.id = QStringLiteral("D-1");
    duplicate.companyName = QStringLiteral("Harbour Goods");
    duplicate.country = QStringLiteral("Kenya");
    duplicate.amName = QStringLiteral("Daniel Okafor");
    duplicate.email = QStringLiteral("sales@2026.test");
    CrmLikeDuplicateCustomerTileWidget row(0, duplicate, {}, {}, search);
    row.resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    QCOMPARE(rowCellsPixels(&row, mark) > 0, found);
}

// An English name marked in an Arabic row looks as it does right-aligned in an English one: the
// space before the marked run stays.
void TestCrmCustomerRowCells::rightToLeftRowKeepsTheSpaces()
{
    const AppTextStyle style{styles().colors().textColor, 400, 14};
    const auto draw = [&style](Qt::LayoutDirection direction, Qt::Alignment alignment) {
        QImage image(300, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setLayoutDirection(direction);
        paintHighlightedText(&p, QRectF(0, 0, 300, 30), QStringLiteral("Mumbai Networks 1"), QStringLiteral("net"),
                             style, alignment | Qt::AlignVCenter, HighlightedTextDirection::painter);
        return image;
    };
    QCOMPARE(draw(Qt::RightToLeft, Qt::AlignLeading), draw(Qt::LeftToRight, Qt::AlignRight));
}

void TestCrmCustomerRowCells::partnerIconNamesTheType()
{
    CrmCustomerListTileWidget tile(rowCellsConfig(QStringLiteral("All")));
    CrmLeadRemoteModel lead = rowCellsLead();
    tile.resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    tile.bind(0, lead);
    QVERIFY(!rowCellsTooltips(tile).contains(QStringLiteral("Customer")));
    lead.customerType = QStringLiteral(" Distributor ");
    tile.bind(0, lead);
    QVERIFY(rowCellsTooltips(tile).contains(QStringLiteral("Distributor")));
}

void TestCrmCustomerRowCells::reminderDotCarriesItsRemark()
{
    CrmCustomerListTileWidget tile(rowCellsConfig(QStringLiteral("Reminder")));
    CrmLeadRemoteModel lead = rowCellsLead();
    CrmFollowupRemoteModel followup;
    followup.remark = QStringLiteral("call back");
    followup.scheduleDate = QDateTime(QDate::currentDate().addDays(1), QTime(9, 0));
    lead.lastFollowup = followup;
    tile.resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    tile.bind(0, lead);
    QVERIFY2(rowCellsTooltips(tile).contains(QStringLiteral("Due tomorrow")),
             qPrintable(rowCellsTooltips(tile).join(QLatin1Char('|'))));
    // A dot of 20 px: about 314 pixels of its colour (a 10 px dot has fewer than 80).
    const QColor dot = CRMController::getCRMReminderStatusAndRemark(followup.scheduleDate)->color;
    QVERIFY(rowCellsPixels(&tile, dot) > 200);
}

void TestCrmCustomerRowCells::lockNearItsReleaseGlows()
{
    CrmCustomerListTileWidget tile(rowCellsConfig(QStringLiteral("All")));
    CrmLeadRemoteModel lead = rowCellsLead();
    lead.isLocked = true;
    lead.cusStatus = QStringLiteral("PO");
    lead.lockReleaseDate = QDateTime::currentDateTime().addDays(3);
    tile.resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    tile.bind(0, lead);
    QVERIFY(tile.lockAnchor());
    QVERIFY(tile.lockAnchor()->findChild<WidgetGlow *>());
    lead.lockReleaseDate = QDateTime::currentDateTime().addDays(30);
    tile.bind(0, lead);
    QTRY_VERIFY(tile.lockAnchor() && !tile.lockAnchor()->findChild<WidgetGlow *>());
    lead.isLocked = false;
    tile.bind(0, lead);
    QVERIFY(!tile.lockAnchor());
}

void TestCrmCustomerRowCells::lockStandsMirroredRightToLeft()
{
    CrmLeadRemoteModel lead = rowCellsLead();
    lead.isLocked = true;
    lead.cusStatus = QStringLiteral("PO");
    // Rows as the list makes them: bound first, then shown in a window of the list's width.
    const auto lockPlace = [&lead](Qt::LayoutDirection direction) {
        QWidget window;
        window.setLayoutDirection(direction);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *tile = new CrmCustomerListTileWidget(rowCellsConfig(QStringLiteral("All")), &window);
        column->addWidget(tile);
        column->addStretch(1);
        tile->bind(0, lead);
        window.resize(kRowCellsWidth, 2 * CrmCustomerListColumns::rowHeight);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) || !tile->lockAnchor())
            return QRect();
        return QRect(tile->lockAnchor()->mapTo(tile, QPoint(0, 0)), tile->lockAnchor()->size());
    };
    const QRect leftToRight = lockPlace(Qt::LeftToRight);
    const QRect rightToLeft = lockPlace(Qt::RightToLeft);
    QVERIFY(leftToRight.isValid() && rightToLeft.isValid());
    // As far from the row's right edge as it stands from the left edge left to right (centred in
    // its cell, it may stand a pixel or two aside).
    const int mirrored = kRowCellsWidth - 1 - rightToLeft.right();
    QVERIFY2(std::abs(mirrored - leftToRight.left()) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(mirrored).arg(leftToRight.left())));
}

void TestCrmCustomerRowCells::lockStaysInItsCell_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// The lock icon stands in the lock column between the country and the account manager, as wide
// as the row is and after it changes width: never over the status chip or another cell.
void TestCrmCustomerRowCells::lockStaysInItsCell()
{
    QFETCH(Qt::LayoutDirection, direction);
    // As the list makes a row for the rows in view: made in the shown viewport, bound, placed, shown.
    QWidget list;
    list.setLayoutDirection(direction);
    list.resize(1600, CrmCustomerListColumns::rowHeight);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const CrmCustomerListTileWidget::Config config = rowCellsConfig(QStringLiteral("All"));
    auto *tile = new CrmCustomerListTileWidget(config, &list);
    CrmLeadRemoteModel lead = rowCellsLead();
    lead.isLocked = true;
    lead.cusStatus = QStringLiteral("Prospect");
    tile->bind(0, lead);
    tile->setGeometry(0, 0, kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    tile->show();
    for (const int width : {kRowCellsWidth, 1100, 1600}) {
        tile->setGeometry(0, 0, width, CrmCustomerListColumns::rowHeight);
        QCoreApplication::processEvents();
        QVERIFY(tile->lockAnchor());
        const int pad = CrmCustomerListColumns::sidePadding;
        std::optional<QRect> cell;
        for (const CrmCustomerListColumns::Cell &c : config.columns.cells(width - 2 * pad))
            if (c.kind == CrmCustomerListColumns::Kind::lock)
                cell = QRect(direction == Qt::RightToLeft ? width - pad - c.x - c.width : pad + c.x, 0, c.width,
                             tile->height());
        QVERIFY(cell);
        const QRect lock(tile->lockAnchor()->mapTo(tile, QPoint(0, 0)), tile->lockAnchor()->size());
        QVERIFY2(cell->contains(lock.center()),
                 qPrintable(QStringLiteral("width %1: the lock at %2..%3, its cell %4..%5")
                                .arg(width)
                                .arg(lock.left())
                                .arg(lock.right())
                                .arg(cell->left())
                                .arg(cell->right())));
    }
}

void TestCrmCustomerRowCells::labelChipsChooseTheLabel()
{
    std::optional<QString> pressed;
    CrmCustomerListTileWidget::Config config = rowCellsConfig(QStringLiteral("All"));
    config.onLabelPressed = [&pressed](const CrmLabelRemoteModel &label) { pressed = label.labelName; };
    CrmCustomerListTileWidget tile(config);
    CrmLeadRemoteModel lead = rowCellsLead();
    for (const char *name : {"Hot", "Fair 2026"}) {
        CrmLabelRemoteModel label;
        label.labelId = QString::fromLatin1(name);
        label.labelName = QString::fromLatin1(name);
        label.labelRed = 1;
        label.labelAlpha = 1;
        lead.labels.append(label);
    }
    tile.resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    tile.show();
    tile.bind(0, lead);
    QVERIFY(tile.labelsAnchor());
    QVERIFY(tile.labelsAnchor()->width() > 0);
    tile.labelsTooltip()->showNow();
    QTRY_VERIFY(tile.labelsTooltip()->popup());
    const QList<VDChipWidget *> chips = tile.labelsTooltip()->popup()->findChildren<VDChipWidget *>();
    QCOMPARE(chips.size(), 2);
    QTest::mouseClick(chips.at(1)->button(), Qt::LeftButton);
    QCOMPARE(pressed, std::optional<QString>(QStringLiteral("Fair 2026")));
}

// The row keeps its drawing between paints: a paint with nothing changed shows the kept drawing,
// and every change of what the row shows (another lead, its lock and status, the pointer, a pick
// or tick, the direction) draws it again; either way the face is what a fresh drawing gives.
void TestCrmCustomerRowCells::keptFaceFollowsTheRow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("labelSelection");
    QTest::addColumn<bool>("drawnAgain");
    QTest::newRow("nothing") << "none" << false << false;
    QTest::newRow("the same lead bound again") << "same lead" << false << false;
    QTest::newRow("another lead") << "other lead" << false << true;
    QTest::newRow("lock and status copied") << "lock" << false << true;
    QTest::newRow("pointer over the row") << "hover" << false << true;
    QTest::newRow("multi-lead action, row picked") << "pick" << false << true;
    QTest::newRow("label tick") << "tick" << true << true;
    QTest::newRow("right to left") << "rtl" << false << true;
}

void TestCrmCustomerRowCells::keptFaceFollowsTheRow()
{
    QFETCH(QString, change);
    QFETCH(bool, labelSelection);
    QFETCH(bool, drawnAgain);
    CRMController &crm = CRMController::instance();
    crm.setMultiLeadsAction(std::nullopt);
    bool ticked = false;
    CrmCustomerListTileWidget::Config config = rowCellsConfig(QStringLiteral("All"));
    config.labelSelection = labelSelection;
    config.isChecked = [&ticked](const CrmLeadRemoteModel &) { return ticked; };
    CrmCustomerListTileWidget tile(config);
    tile.resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    const CrmLeadRemoteModel lead = rowCellsLead();
    tile.bind(0, lead);
    const QImage before = tile.face().toImage();

    CrmLeadRemoteModel other = lead;
    other.customerName = QStringLiteral("Lakeside Traders");
    CrmLeadRemoteModel locked = lead;
    locked.isLocked = true;
    locked.cusStatus = QStringLiteral("PO");
    if (change == QLatin1String("same lead")) {
        tile.bind(0, lead);
    } else if (change == QLatin1String("other lead")) {
        tile.bind(1, other);
    } else if (change == QLatin1String("lock")) {
        tile.copyLockAndStatus(locked);
    } else if (change == QLatin1String("hover")) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&tile, &enter);
    } else if (change == QLatin1String("pick")) {
        crm.setMultiLeadsAction(CRMMultiLeadsActionEnum::addLabel);
        crm.addSelectedLead({*lead.customerId, *lead.customerType});
    } else if (change == QLatin1String("tick")) {
        ticked = true;
    } else if (change == QLatin1String("rtl")) {
        tile.setLayoutDirection(Qt::RightToLeft);
    }
    bool reused = false;
    const QImage after = tile.face(&reused).toImage();
    QCOMPARE(reused, !drawnAgain);
    QCOMPARE(after, tile.freshFace().toImage());
    QCOMPARE(after != before, drawnAgain);
    crm.setMultiLeadsAction(std::nullopt);
}

// A row bound to other leads while the list scrolls draws each one into the memory of the face it
// kept, rather than into a new pixmap each time; a new size takes new memory. The drawing is what
// a fresh face shows either way.
void TestCrmCustomerRowCells::faceDrawnAgainTakesTheKeptMemory()
{
    QWidget window;
    auto *tile = new CrmCustomerListTileWidget(rowCellsConfig(QStringLiteral("All")), &window);
    tile->resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const CrmLeadRemoteModel lead = rowCellsLead();
    tile->bind(0, lead);
    // Nothing else holds the face between the paints, as when the row paints itself.
    const uchar *kept = tile->face().toImage().constBits();
    CrmLeadRemoteModel other = lead;
    other.customerName = QStringLiteral("Lakeside Traders");
    tile->bind(1, other);
    bool reused = true;
    const QImage drawn = tile->face(&reused).toImage();
    QVERIFY(!reused);
    QCOMPARE(drawn.width(), kRowCellsWidth);
    QCOMPARE(drawn.constBits(), kept);
    QCOMPARE(drawn, tile->freshFace().toImage());

    tile->resize(kRowCellsWidth - 40, CrmCustomerListColumns::rowHeight);
    QTRY_COMPARE(tile->face().width(), kRowCellsWidth - 40);
    QCOMPARE(tile->face().toImage(), tile->freshFace().toImage());
}

void TestCrmCustomerRowCells::menuButtonComesWithTheFirstHover_data()
{
    QTest::addColumn<bool>("labelSelection");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << false << Qt::LeftToRight;
    QTest::newRow("right to left") << false << Qt::RightToLeft;
    QTest::newRow("label selection, no menu") << true << Qt::LeftToRight;
}

void TestCrmCustomerRowCells::menuButtonComesWithTheFirstHover()
{
    QFETCH(bool, labelSelection);
    QFETCH(Qt::LayoutDirection, direction);
    CrmCustomerListTileWidget::Config config = rowCellsConfig(QStringLiteral("All"));
    config.labelSelection = labelSelection;
    QWidget window;
    window.setLayoutDirection(direction);
    auto *tile = new CrmCustomerListTileWidget(config, &window);
    tile->resize(kRowCellsWidth, CrmCustomerListColumns::rowHeight);
    tile->bind(0, rowCellsLead());
    window.show();
    const QImage unhovered = tile->face().toImage();
    QVERIFY(!tile->actionButton());

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(tile, &enter);
    if (labelSelection) {
        QVERIFY(!tile->actionButton());
        return;
    }
    QWidget *button = tile->actionButton();
    QVERIFY(button);
    QVERIFY(button->isVisible());
    // At the row's end, in the last contact's cell: mirrored right to left.
    const bool atRight = button->geometry().center().x() > tile->width() / 2;
    QCOMPARE(atRight, direction == Qt::LeftToRight);
    QCOMPARE(button->y(), (tile->height() - button->height()) / 2);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &leave);
    QVERIFY(!button->isVisible());
    // Made once: the next hover shows the same button, and the row looks as before it.
    QCoreApplication::sendEvent(tile, &enter);
    QCOMPARE(tile->actionButton(), button);
    QVERIFY(button->isVisible());
    QCoreApplication::sendEvent(tile, &leave);
    QCOMPARE(tile->face().toImage(), unhovered);
}

void TestCrmCustomerRowCells::keptMeasuresAnswerAsTheFontDoes_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("widths");
    const QString name = QStringLiteral("Mumbai Networks International Trading 17");
    QTest::newRow("one text at narrower and wider widths")
        << QStringList{name, name, name, name, name} << QList<int>{400, 120, 60, 400, 0};
    QTest::newRow("texts rows share") << QStringList{"PO", "Open", "PO", "\u2013", "Open", "PO"}
                                      << QList<int>{80, 80, 80, 80, 20, 80};
    QTest::newRow("short, empty and right-to-left texts")
        << QStringList{"ab", "", QStringLiteral("\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631"), "ab"}
        << QList<int>{3, 10, 40, 300};
    // More texts than the set keeps: it empties itself and goes on answering.
    QStringList many;
    QList<int> manyWidths;
    for (int i = 0; i < CrmRowTextMeasures::maxTexts + 50; ++i) {
        many.append(QStringLiteral("Row %1 of a long list").arg(i % (CrmRowTextMeasures::maxTexts / 2 + 7)));
        manyWidths.append(40 + i % 90);
    }
    QTest::newRow("past what the set keeps") << many << manyWidths;
}

void TestCrmCustomerRowCells::keptMeasuresAnswerAsTheFontDoes()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, widths);
    // The same texts in two weights of one size and in a larger size: each font its own answers.
    const QList<QFont> fonts{AppTextStyle{styles().colors().textColor, 400, AppTypeScale::body}.font(),
                             AppTextStyle{styles().colors().textColor, 500, AppTypeScale::body}.font(),
                             AppTextStyle{styles().colors().textColor, 500, AppTypeScale::pageTitle}.font()};
    for (int i = 0; i < texts.size(); ++i) {
        for (const QFont &font : fonts) {
            const QFontMetrics metrics(font);
            CrmRowTextMeasures &measures = CrmRowTextMeasures::of(font, 0);
            QCOMPARE(measures.elided(metrics, texts.at(i), widths.at(i)),
                     metrics.elidedText(texts.at(i), Qt::ElideRight, widths.at(i)));
            QCOMPARE(measures.advance(metrics, texts.at(i)), metrics.horizontalAdvance(texts.at(i)));
        }
    }
}

void TestCrmCustomerRowCells::menuButtonLeavesTheLastContactBare_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("width");
    // The row of a 1280 px window beside the side bar, and a wide one.
    QTest::newRow("left to right, 1280 px window") << Qt::LeftToRight << kRowWidthAt1280;
    QTest::newRow("right to left, 1280 px window") << Qt::RightToLeft << kRowWidthAt1280;
    QTest::newRow("left to right, 1920 px window") << Qt::LeftToRight << 1760;
}

// The hovered row's menu button stands on nothing the row paints: under it the face is the bare
// hover tint, so the last contact's date is never drawn under the button.
void TestCrmCustomerRowCells::menuButtonLeavesTheLastContactBare()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, width);
    QWidget window;
    window.setLayoutDirection(direction);
    auto *tile = new CrmCustomerListTileWidget(rowCellsConfig(QStringLiteral("All")), &window);
    tile->resize(width, CrmCustomerListColumns::rowHeight);
    tile->bind(0, rowCellsLead());
    window.resize(width, CrmCustomerListColumns::rowHeight);
    window.show();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(tile, &enter);
    QWidget *button = tile->actionButton();
    QVERIFY(button && button->isVisible());
    const QImage face = tile->face().toImage();
    const qreal dpr = face.devicePixelRatio();
    const QRect box(button->geometry().topLeft() * dpr, button->geometry().size() * dpr);
    QVERIFY(face.rect().contains(box));
    const QRgb tint = face.pixel(box.topLeft());
    int drawn = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            drawn += face.pixel(x, y) != tint ? 1 : 0;
    tile->grab().save(QDir::tempPath()
                      + QStringLiteral("/crm_row_menu_button_%1.png")
                            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',')));
    QVERIFY2(
        drawn == 0,
        qPrintable(
            QStringLiteral("%1 pixels drawn under the button at %2..%3").arg(drawn).arg(box.left()).arg(box.right())));
}

// The row number stands as far from the company's name in Arabic as in English: each at its
// own side of the row, the number cell's width between them.
void TestCrmCustomerRowCells::numberStandsAsFarFromTheCompanyInBothDirections()
{
    const auto gap = [](const QString &language) -> int {
        AppLocalizations::setCurrentLanguage(language);
        const bool rtl = AppLocalizations::textDirectionFor(language) == Qt::RightToLeft;
        QWidget window;
        window.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const CrmCustomerListTileWidget::Config config = rowCellsConfig(QStringLiteral("All"));
        auto *tile = new CrmCustomerListTileWidget(config, &window);
        tile->resize(kRowWidthAt1280, CrmCustomerListColumns::rowHeight);
        tile->bind(0, rowCellsLead());
        window.resize(kRowWidthAt1280, CrmCustomerListColumns::rowHeight);
        window.show();
        const QImage face = tile->face().toImage();
        const int pad = CrmCustomerListColumns::sidePadding;
        // The columns of ink of a cell, as the row shows it.
        const auto ink = [&](CrmCustomerListColumns::Kind kind) -> std::pair<int, int> {
            int first = -1, last = -1;
            for (const CrmCustomerListColumns::Cell &c : config.columns.cells(kRowWidthAt1280 - 2 * pad)) {
                if (c.kind != kind)
                    continue;
                const int left = rtl ? kRowWidthAt1280 - pad - c.x - c.width : pad + c.x;
                for (int x = left; x < left + c.width; ++x)
                    for (int y = 0; y < face.height(); ++y)
                        if (qAlpha(face.pixel(x, y)) > 64) {
                            first = first < 0 ? x : first;
                            last = x;
                            break;
                        }
            }
            return {first, last};
        };
        const auto number = ink(CrmCustomerListColumns::Kind::number);
        const auto company = ink(CrmCustomerListColumns::Kind::company);
        // Grabbed before the language goes back: the row draws its number in the language shown.
        tile->grab().save(QDir::tempPath() + QStringLiteral("/crm_row_number_%1.png").arg(language));
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        if (number.first < 0 || company.first < 0)
            return -1;
        return rtl ? number.first - company.second : company.first - number.second;
    };
    const int english = gap(QStringLiteral("en"));
    const int arabic = gap(QStringLiteral("ar"));
    QVERIFY(english > 0);
    QVERIFY2(std::abs(arabic - english) <= 2,
             qPrintable(QStringLiteral("%1 px in Arabic, %2 px in English").arg(arabic).arg(english)));
}

void TestCrmCustomerRowCells::numberReadsWithItsStopAfterTheDigits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("rtl");
    QTest::newRow("en") << QStringLiteral("en") << false;
    QTest::newRow("ar") << QStringLiteral("ar") << true;
    // A number without the marks in a right-to-left row, as the quote list lays it out.
    QTest::newRow("unmarked, right to left") << QStringLiteral("en") << true;
}

// The row's number as drawn: the glyphs of the number cell, read from left to right, are the
// digit and then the stop (the lower one), as the quote list shows it.
void TestCrmCustomerRowCells::numberReadsWithItsStopAfterTheDigits()
{
    QFETCH(QString, language);
    QFETCH(bool, rtl);
    AppLocalizations::setCurrentLanguage(language);
    QWidget window;
    window.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const CrmCustomerListTileWidget::Config config = rowCellsConfig(QStringLiteral("All"));
    auto *tile = new CrmCustomerListTileWidget(config, &window);
    tile->resize(kRowWidthAt1280, CrmCustomerListColumns::rowHeight);
    tile->bind(0, rowCellsLead());
    window.resize(kRowWidthAt1280, CrmCustomerListColumns::rowHeight);
    window.show();
    const QImage face = tile->face().toImage();
    face.save(
        QDir::tempPath()
        + QStringLiteral("/crm_row_stop_%1_%2.png").arg(language, rtl ? QStringLiteral("rtl") : QStringLiteral("ltr")));
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    const int pad = CrmCustomerListColumns::sidePadding;
    QRect cell;
    for (const CrmCustomerListColumns::Cell &c : config.columns.cells(kRowWidthAt1280 - 2 * pad))
        if (c.kind == CrmCustomerListColumns::Kind::number)
            cell = QRect(rtl ? kRowWidthAt1280 - pad - c.x - c.width : pad + c.x, 0, c.width, face.height());
    QVERIFY(cell.isValid());
    // The glyphs: runs of columns with ink, each with its top row of ink.
    QList<int> tops;
    bool inGlyph = false;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        int top = -1;
        for (int y = 0; y < face.height() && top < 0; ++y)
            if (qAlpha(face.pixel(x, y)) > 64)
                top = y;
        if (top < 0) {
            inGlyph = false;
            continue;
        }
        if (!inGlyph)
            tops.append(top);
        else
            tops.last() = qMin(tops.last(), top);
        inGlyph = true;
    }
    QCOMPARE(tops.size(), 2);
    QVERIFY2(tops.at(1) > tops.at(0), "the stop stands left of the digit");
}

// A row narrower than its window (the label editor's list beside its label list) cuts its long
// texts to an ellipsis: the company, the country's name and the status chip then show whole as
// the cell's tooltip, in both directions; a text shown whole has no tooltip.
void TestCrmCustomerRowCells::textCutShortIsItsTooltip_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

void TestCrmCustomerRowCells::textCutShortIsItsTooltip()
{
    QFETCH(bool, rightToLeft);
    constexpr int kLabelEditorRow = 830;
    CrmCustomerListTileWidget tile(rowCellsConfig(QStringLiteral("All")));
    tile.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    tile.resize(kLabelEditorRow, CrmCustomerListColumns::rowHeight);
    CrmLeadRemoteModel lead = rowCellsLead();
    lead.customerName = QStringLiteral("Shenzhen Networks International Trading 5");
    lead.country = QStringLiteral("United Arab Emirates");
    lead.countryIso2 = QStringLiteral("AE");
    lead.cusStatus = QStringLiteral("Prospect");
    tile.bind(0, lead);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    const QStringList cut = rowCellsTooltips(tile);
    for (const QString &text : {*lead.customerName, *lead.country, *lead.cusStatus})
        QVERIFY2(cut.contains(text), qPrintable(text + QStringLiteral(" not in: ") + cut.join(QLatin1Char('|'))));

    // The same row in a full-width list shows its short texts whole.
    CrmLeadRemoteModel whole = rowCellsLead();
    whole.cusStatus = QStringLiteral("PO");
    CrmCustomerListTileWidget full(rowCellsConfig(QStringLiteral("All")));
    full.setLayoutDirection(tile.layoutDirection());
    full.resize(kRowWidthAt1280, CrmCustomerListColumns::rowHeight);
    full.bind(0, whole);
    full.show();
    QVERIFY(QTest::qWaitForWindowExposed(&full));
    const QStringList shown = rowCellsTooltips(full);
    for (const QString &text : {*whole.customerName, *whole.country, *whole.cusStatus})
        QVERIFY2(!shown.contains(text), qPrintable(text));
}

void TestCrmCustomerRowCells::partnerNameThatFitsIsWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rightToLeft");
    for (const char *name : {"Mumbai Networks 0", "Mumbai Networks 11", "Harbour Goods"}) {
        QTest::addRow("%s, left to right", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s, right to left", name) << QString::fromLatin1(name) << true;
    }
}

// A partner's name, followed by its icon, is drawn whole wherever its cell has room for it: its box
// is never narrower than the name and the cell's text insets.
void TestCrmCustomerRowCells::partnerNameThatFitsIsWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, rightToLeft);
    CrmCustomerListTileWidget tile(rowCellsConfig(QStringLiteral("All")));
    tile.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    tile.resize(kRowWidthAt1280, CrmCustomerListColumns::rowHeight);
    CrmLeadRemoteModel lead = rowCellsLead();
    lead.customerName = name;
    lead.customerType = QStringLiteral("Distributor");
    tile.bind(0, lead);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    const QStringList cut = rowCellsTooltips(tile);
    QVERIFY2(!cut.contains(name), qPrintable(cut.join(QLatin1Char('|'))));
}

// The line under a row, drawn by the list's delegate row after row, is the half-pixel line drawn
// on each row in place: on a background whose every pixel differs from its neighbours, in both
// directions, at whole places and moved by a fraction of a pixel, the first paint and the next.
void TestCrmCustomerRowCells::dividerIsTheLineDrawnOnTheRow_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QPointF>("shift");
    QTest::newRow("left to right") << Qt::LeftToRight << QPointF(0, 0);
    QTest::newRow("right to left, moved") << Qt::RightToLeft << QPointF(3, 37);
    QTest::newRow("moved by a fraction") << Qt::LeftToRight << QPointF(0, 10.5);
}

void TestCrmCustomerRowCells::dividerIsTheLineDrawnOnTheRow()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QPointF, shift);
    const int rowHeight = CrmCustomerListColumns::rowHeight;
    QImage background(kRowWidthAt1280 + 20, 3 * rowHeight + 60, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y + 91) % 256));
    auto lead = std::make_shared<CrmLeadRemoteModel>(rowCellsLead());
    ListPageRowsModel<CrmLeadRef> model;
    model.setFlatHead(false);
    model.setFlat({lead, lead, lead});
    CrmCustomerRowsDelegate delegate;
    QImage painted = background;
    QImage inPlace = background;
    QPainter byDelegate(&painted);
    QPainter byHand(&inPlace);
    for (QPainter *p : {&byDelegate, &byHand}) {
        p->setLayoutDirection(direction);
        p->translate(shift);
    }
    byHand.setRenderHint(QPainter::Antialiasing);
    byHand.setPen(QPen(styles().colors().themeDividerColor, 0.5));
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 0; row < model.rowCount(); ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(8, row * rowHeight, kRowWidthAt1280, rowHeight);
            delegate.paint(&byDelegate, option, model.index(row, 0));
            const QRectF drawn(option.rect);
            const qreal y = drawn.top() + drawn.height() - 1;
            byHand.drawLine(QLineF(drawn.left(), y, drawn.left() + drawn.width(), y));
        }
    byDelegate.end();
    byHand.end();
    QVERIFY(painted != background);
    QCOMPARE(painted, inPlace);
}

QTEST_MAIN(TestCrmCustomerRowCells)
#include "test_crm_customer_row_cells.moc"
