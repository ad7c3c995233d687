/*
 * Shows one customer lead as a fixed-height list row, painted whole into a kept pixmap instead of
 * being built from a widget per cell. bind() takes the row's number and lead, closes a menu left
 * open for another lead, rebuilds the small hover anchors where their data changed and raises a
 * counter. face() redraws the pixmap only when that counter or the value list from faceState()
 * differs from the last drawing. Painting, tooltips and anchors take their places from cellRect(),
 * so they have to agree on the same boxes, fonts and insets. Mouse, tooltip and resize events of
 * the inner face arrive through eventFilter(), and activate() decides what a click means in the
 * current mode.
 */
#include "crm_customer_list_tile_widget.h"

#include "widgets/shared/card_ground.h"
#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/app_date_format.h"
#include "l10n/app_localizations.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/crm_routes.h"
#include "presentations/menu/crm/home/crm_lead_row_menu.h"
#include "presentations/menu/crm/home/crm_row_text_measures.h"
#include "functions/status_colors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/face_memory.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/shaped_text_cache.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/crm_components_builder.h"
#include "widgets/shared/hover_tooltip.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtMath>

namespace {

using Kind = CrmCustomerListColumns::Kind;

// Stands for a missing value in the cells, and also goes out as the customer name when a lead
// without a name is opened.
const QString crmTileDash = QStringLiteral("\u2013");

// Missing text, blank text and the literal word "null" give the dash; other text comes back
// trimmed, so " Acme " is shown as "Acme".
QString crmTileText(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("null") ? crmTileDash : trimmed;
}

// A date that is present but invalid is treated like an absent one, so the formatter is only
// called with a valid date.
QString crmTileDate(const std::optional<QDateTime> &date, const QString &format)
{
    return date && date->isValid() ? AppDateFormat::format(*date, format) : crmTileDash;
}

// Label i goes to row i / 3 and column i % 3 of the chip grid, so the fifth label (i = 4) lands in
// row 1, column 1.
constexpr int kCrmTileLabelsPerRow = 3;

// The flag of a country code, drawn from the shipped asset once and kept; none without one.
std::optional<QPixmap> crmTileFlag(const std::optional<QString> &iso2, qreal dpr)
{
    const std::optional<QString> path = VDCountryFlagViewerWidget::flagAssetPath(iso2.value_or(QString()));
    if (!path)
        return std::nullopt;
    // The device pixel ratio is part of the key, so a row on a screen of another density gets its
    // own scaling instead of a blurred one.
    const QString key = QStringLiteral("crm-tile-flag:%1@%2").arg(*path).arg(dpr);
    QPixmap flag;
    if (!QPixmapCache::find(key, &flag)) {
        const QPixmap source(*path);
        // A failed load is not put into the cache: the caller gets no flag, and the next call
        // tries the asset again.
        if (source.isNull())
            return std::nullopt;
        // Scaled to device pixels and then tagged with the ratio below, so it is drawn at its
        // logical size: at a ratio of 2 it holds twice the pixels in both directions. The aspect
        // ratio is ignored so that each flag fills the same box.
        flag = source.scaled(QSize(CRMHomeStyle::defaults().tileFlag.width, CRMHomeStyle::defaults().tileFlag.height)
                                 * dpr,
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        flag.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, flag);
    }
    return flag;
}

// An icon at that size and colour, drawn once and kept: every row draws the same few.
QPixmap crmTileIcon(const AppIcon &icon, int size, const QColor &color, qreal dpr)
{
    // Every input that changes the drawing has to be in the key. The colour goes in as eight hex
    // digits with its alpha, so a faded icon does not share an entry with the opaque one.
    const QString key = QStringLiteral("crm-tile-icon:%1:%2:%3:%4:%5@%6")
                            .arg(int(icon.kind))
                            .arg(icon.asset)
                            .arg(uint(icon.codePoint))
                            .arg(size)
                            .arg(color.rgba64().toArgb32(), 8, 16, QLatin1Char('0'))
                            .arg(dpr);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = icon.pixmap(size, color, dpr);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

// The measures of the painter's font on its device.
CrmRowTextMeasures &crmTileMeasures(const QPainter &painter)
{
    // The font is read at the time of the call, so a caller sets the painter's font first, as
    // chip() does before it measures its text.
    return CrmRowTextMeasures::of(painter.font(), painter.device()->logicalDpiY());
}

// The label chips of a row's labels tooltip: one chip a label, in the lead's order, each in its
// label's colour; pressing one hands the label on.
QWidget *crmTileLabelChips(const QList<CrmLabelRemoteModel> &labels,
                           const std::function<void(const CrmLabelRemoteModel &)> &onPressed, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("crmTileLabelChips"));
    CardGround::fill(panel, styles().colors().backgroundColor);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(AppSpacing::gap, AppSpacing::gap, AppSpacing::gap, AppSpacing::gap);
    grid->setSpacing(AppSpacing::gap);
    for (int i = 0; i < labels.size(); ++i) {
        // Copied for each chip because the press handler below runs long after this loop, when the
        // list passed in may be gone.
        const CrmLabelRemoteModel label = labels.at(i);
        const QColor color = QColor::fromRgbF(float(label.labelRed), float(label.labelGreen), float(label.labelBlue),
                                              float(label.labelAlpha));
        auto *chip = new VDChipWidget(
            false,
            [onPressed, label] {
                // An empty std::function throws when called, hence the test before the label is
                // handed on.
                if (onPressed)
                    onPressed(label);
            },
            crmTileText(label.labelName), panel, VDChipStyle::ofHue(color));
        chip->setObjectName(QStringLiteral("crmTileLabelChip"));
        grid->addWidget(chip, i / kCrmTileLabelsPerRow, i % kCrmTileLabelsPerRow);
    }
    return panel;
}

// The face the menu wraps: the tile paints it and reads its events.
class CrmTileFace final : public QWidget {
public:
    // The face knows nothing of leads: it calls the given function with a painter open on itself,
    // and the tile supplies the drawing.
    explicit CrmTileFace(std::function<void(QPainter &)> paint, QWidget *parent)
        : QWidget(parent), m_paint(std::move(paint))
    {
        // Without tracking, Qt sends move events only while a button is held.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter &)> m_paint;
};

// Reduces a lead to what the lock, unlock and release actions are given. A missing id, name or
// type becomes an empty string here, while the status, country and dates are passed on as they
// are.
CrmCustomerActionSubject crmTileSubject(const CrmLeadRemoteModel &lead)
{
    CrmCustomerActionSubject s;
    s.customerId = lead.customerId.value_or(QString());
    s.customerName = lead.customerName.value_or(QString());
    s.customerType = lead.customerType.value_or(QString());
    s.status = lead.cusStatus;
    s.amName = lead.amName;
    s.country = lead.country;
    s.countryIso2 = lead.countryIso2;
    s.locked = lead.isLocked;
    s.lockDate = lead.lockDate;
    s.releaseDate = lead.lockReleaseDate;
    return s;
}

} // namespace

CrmCustomerListTileWidget::CrmCustomerListTileWidget(Config config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config))
{
    // Asks Qt for the HoverEnter and HoverLeave events that event() handles beside Enter and
    // Leave.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // Created without a parent because it is handed to the menu widget just below. Its paint
    // function only copies the kept pixmap to the origin; whether that pixmap is drawn anew is
    // decided in face().
    m_face = new CrmTileFace([this](QPainter &p) { p.drawPixmap(0, 0, face()); }, nullptr);
    m_face->installEventFilter(this);
    m_menu = new VDDropdownWidget(m_face, this);
    m_controller = new VDDropDownController(this);
    m_menu->setController(m_controller);
    box->addWidget(m_menu);
    // A menu opened from the row's button holds the hover shade and the button for as long as it
    // is shown; one opened by secondary click leaves both to the pointer. The open state is stored
    // first because updateButton() reads it. Closing a button menu clears the hover even with the
    // pointer still on the row, until the next enter event.
    connect(m_menu, &VDDropdownWidget::visibilityChanged, this, [this](bool shown, bool bySecondaryClick) {
        m_menuOpen = shown;
        if (!bySecondaryClick) {
            m_hovered = shown;
            m_keepButton = shown;
        }
        updateButton();
        update();
        m_face->update();
    });
    // prepareFaceMemory() counts with the same constant, so the height of the row and the memory
    // set aside for its drawing change together.
    setFixedHeight(CrmCustomerListColumns::rowHeight);
}

CrmCustomerListTileWidget::~CrmCustomerListTileWidget() = default;

// Null until buildLabelsAnchor() has made a tooltip, so a caller has to test it.
HoverTooltip *CrmCustomerListTileWidget::labelsTooltip() const
{
    return m_labelsTooltip.data();
}

// Null until the row has shown the button once, because updateButton() creates it on first need.
QWidget *CrmCustomerListTileWidget::actionButton() const
{
    return m_button;
}

// Points the row at a lead and may be called again and again on the same widget. All comparisons
// with the old lead come before m_lead is overwritten; after that line the differences can no
// longer be found.
void CrmCustomerListTileWidget::bind(int index, const CrmLeadRemoteModel &lead)
{
    // The menu's actions hold the lead they were built for, so an open menu is closed when the row
    // moves to another lead or number. Binding the same values again leaves it open.
    if (m_menuOpen && (index != m_index || !(lead == m_lead)))
        m_menu->close();
    // Lists just the fields the lock card and its icon are built from, so a change elsewhere in
    // the lead, such as a new follow-up, does not rebuild the card.
    const bool lockChanged = lead.isLocked != m_lead.isLocked || lead.cusStatus != m_lead.cusStatus
                             || lead.lockDate != m_lead.lockDate || lead.lockReleaseDate != m_lead.lockReleaseDate;
    const bool labelsChanged = !(lead.labels == m_lead.labels);
    // face() compares this counter instead of two whole leads. An identical bind does not raise
    // it, so the kept drawing stays valid; the index counts too because the row's number is
    // painted.
    if (index != m_index || !(lead == m_lead))
        ++m_faceLead;
    m_index = index;
    m_lead = lead;
    // The flag forces the first build, since a first lead can have the same lock fields as the
    // empty one it is compared with.
    if (lockChanged || !m_anchorsBuilt)
        buildLockAnchor();
    if (labelsChanged || !m_anchorsBuilt)
        buildLabelsAnchor();
    m_anchorsBuilt = true;
    // Has to follow the two builds, because a newly made anchor has no place in the face yet.
    placeAnchors();
    refreshMenu();
    updateButton();
    m_face->update();
}

// Drops the old lock anchor and makes a new one from the current lead; an unlocked lead ends with
// none.
void CrmCustomerListTileWidget::buildLockAnchor()
{
    // deleteLater() keeps the old widget alive until control returns to the event loop, so one of
    // its own handlers that is still running can finish. The pointer is cleared at once so that
    // nothing places or tests the old anchor.
    if (m_lockAnchor)
        m_lockAnchor->deleteLater();
    m_lockAnchor = nullptr;
    if (!m_lead.isLocked)
        return;
    // The lock icon in the status's colour, glowing while the release is near, with its card.
    const QColor color =
        CRMController::getCustomerStatusColor(m_lead.cusStatus).value_or(styles().colors().accentColor);
    auto *icon = PlainLabel::make();
    icon->setPixmap(
        crmTileIcon(styles().icons().lock, CRMHomeStyle::defaults().tileLockIcon, color, devicePixelRatioF()));
    // Pointer events pass through the icon to the widget that holds it, which is where the lock
    // card hangs.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A status of "Open" gives "Open", a space and the translated lock word; without a status the
    // card gets no title at all.
    const std::optional<QString> title =
        m_lead.cusStatus ? std::optional<QString>(*m_lead.cusStatus + QLatin1Char(' ') + Tr::constantLock())
                         : std::nullopt;
    m_lockAnchor =
        CrmComponentsBuilder::buildLockDataTooltip(icon, title, m_lead.lockDate, m_lead.lockReleaseDate, m_face);
    m_lockAnchor->setObjectName(QStringLiteral("crmTileLock"));
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_lockAnchor->show();
}

// Makes the hover area over the label dots. It exists under the same condition under which
// paintCompany() draws them: edit access, no label selection and at least one label.
void CrmCustomerListTileWidget::buildLabelsAnchor()
{
    if (m_labelsAnchor)
        m_labelsAnchor->deleteLater();
    m_labelsAnchor = nullptr;
    if (!m_config.columns.crmEdit || m_config.labelSelection || m_lead.labels.isEmpty())
        return;
    // Over the label dots: the chips of the row's labels, pressed to choose the label's list.
    m_labelsAnchor = new QWidget(m_face);
    m_labelsAnchor->setObjectName(QStringLiteral("crmTileLabels"));
    // The tooltip builds its chips later, so it keeps its own copy of the labels. A bind with
    // other labels replaces the anchor and with it this copy.
    const QList<CrmLabelRemoteModel> labels = m_lead.labels;
    // The chips can be pressed after the row has been destroyed; the guarded pointer turns null
    // then and the press is dropped.
    QPointer<CrmCustomerListTileWidget> self(this);
    auto *tooltip = new HoverTooltip(
        m_labelsAnchor,
        [labels, self](QWidget *parent) {
            return crmTileLabelChips(
                labels,
                [self](const CrmLabelRemoteModel &label) {
                    if (!self)
                        return;
                    // Hidden before the label is handed on, so the owner's handler already runs
                    // with the chips out of the way.
                    if (self->m_labelsTooltip)
                        self->m_labelsTooltip->hide();
                    if (self->m_config.onLabelPressed)
                        self->m_config.onLabelPressed(label);
                },
                parent);
        },
        0, AppSpacing::groupGap);
    // Lets the pointer move onto the chips and press them, which a passive tooltip would not
    // allow.
    tooltip->setInteractive(true);
    m_labelsTooltip = tooltip;
    m_labelsAnchor->show();
}

// The strip that paintCompany() clips its dots to, in whole pixels: the same lift from the cell's
// middle, one pixel higher, and the same inset from the cell's start. The two have to change
// together or the hover area drifts off the dots.
QRect CrmCustomerListTileWidget::labelStripRect() const
{
    const QRect company = cellRect(Kind::company);
    const qreal stripWidth = labelStripWidth(int(labelDotColors(m_lead.labels).size()));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const CRMHomeStyle &style = CRMHomeStyle::defaults();
    const int y = company.center().y() + style.labelStripLift - 1;
    const int inset = style.labelStripInset;
    // The width is rounded up so that no part of the last dot falls outside: a strip of 30.5 gives
    // a rectangle of 31.
    return QRect(rtl ? company.right() - int(stripWidth) - inset : company.left() + inset, y,
                 int(std::ceil(stripWidth)), int(std::ceil(style.labelStripHeight)));
}

// Puts the anchors over their cells. The cells depend on the face's width and direction, so this
// runs again after a bind, a resize and a change of direction.
void CrmCustomerListTileWidget::placeAnchors()
{
    if (m_lockAnchor) {
        const QRect lock = cellRect(Kind::lock);
        // Brings the anchor to its own size before it is centred: with the cell's middle at x =
        // 100 and an anchor 16 wide, it starts at 92.
        m_lockAnchor->adjustSize();
        const QSize size = m_lockAnchor->sizeHint();
        m_lockAnchor->setGeometry(
            QRect(QPoint(lock.center().x() - size.width() / 2, lock.center().y() - size.height() / 2), size));
    }
    if (m_labelsAnchor)
        m_labelsAnchor->setGeometry(labelStripRect());
}

// Takes over the lock, the status and the account manager from the answer to an action and keeps
// the rest of the row's lead, so an answer that carries little else does not blank the other
// cells.
void CrmCustomerListTileWidget::copyLockAndStatus(const CrmLeadRemoteModel &lead)
{
    m_lead = m_lead.withLockAndStatusOf(lead);
    m_lead.amName = lead.amName;
    // The lead changes here without bind(), so the counter is raised by hand; otherwise face()
    // would go on returning the old drawing.
    ++m_faceLead;
    // Gives the owner the merged lead, so that its own copy does not bring the old values back on
    // a later bind.
    if (m_config.onLeadUpdated)
        m_config.onLeadUpdated(m_lead);
    // The entries are built from the lead's lock state and have to be rebuilt once it changes.
    refreshMenu();
    m_face->update();
}

// One colour for each distinct label colour, in order of first appearance: labels in red, blue and
// red give two dots. The strip's width is computed from this count, not from the number of labels.
QList<QColor> CrmCustomerListTileWidget::labelDotColors(const QList<CrmLabelRemoteModel> &labels)
{
    QList<QColor> colors;
    for (const CrmLabelRemoteModel &label : labels) {
        const QColor color = QColor::fromRgbF(float(label.labelRed), float(label.labelGreen), float(label.labelBlue),
                                              float(label.labelAlpha));
        if (!colors.contains(color))
            colors.append(color);
    }
    return colors;
}

// Grows by a fixed room for each dot up to a cap. Past the cap the strip stays as it is, and the
// clip in paintCompany() cuts off the dots that no longer fit.
qreal CrmCustomerListTileWidget::labelStripWidth(int dots)
{
    const CRMHomeStyle &style = CRMHomeStyle::defaults();
    return qMin(style.labelStripMaxWidth, dots * style.labelDotRoom + style.labelStripEnd);
}

// The row's one source of cell positions, already mirrored for right-to-left rows and as high as
// the tile. It depends on the face's width, so a result taken before the layout has run is not
// final.
QRect CrmCustomerListTileWidget::cellRect(Kind kind) const
{
    const int pad = CrmCustomerListColumns::sidePadding;
    // The columns share the width left between the two side paddings; the padding is added back to
    // each cell's x below.
    const int width = m_face->width() - 2 * pad;
    for (const CrmCustomerListColumns::Cell &cell : m_config.columns.cells(width)) {
        if (cell.kind != kind)
            continue;
        QRect r(pad + cell.x, 0, cell.width, height());
        // QRect::right() is the last pixel inside, hence the extra 1. In a face 400 wide, a cell
        // from 10 to 59 moves to 400 - 59 - 1 = 340 and ends at 389, again 10 pixels from the
        // edge.
        if (layoutDirection() == Qt::RightToLeft)
            r.moveLeft(m_face->width() - r.right() - 1);
        return r;
    }
    // A column that is not laid out gives a null rectangle. It contains no point, so the tooltip
    // tests skip that cell without a check of their own.
    return {};
}

// An invalid rectangle means that the customer has no partner icon: the type is blank or belongs
// to the quote tool. The painting and tooltip code use isValid() as their test for a partner.
QRect CrmCustomerListTileWidget::partnerIconRect() const
{
    const QString type = m_lead.customerType.value_or(QString()).trimmed();
    if (type.isEmpty() || StatusColors::isQuoteToolCustomer(type))
        return {};
    const QRect company = cellRect(Kind::company);
    // With dots under the name, the line is shortened by their band, so the icon is centred on the
    // name and not on the whole cell.
    const bool dots = m_config.columns.crmEdit && !m_config.labelSelection && !m_lead.labels.isEmpty();
    const QRect nameLine = dots ? company.adjusted(0, 0, 0, -CRMHomeStyle::defaults().labelDotsBand) : company;
    const int nameWidth = nameBoxWidth();
    const int y = nameLine.center().y() - CRMHomeStyle::defaults().tilePartnerIcon / 2;
    // The icon follows the name's box in reading direction. In a right-to-left line ending at 199,
    // with a name box of 80, a gap of 4 and an icon of 16, it starts at 199 - 80 - 4 - 16 + 1 =
    // 100: the icon covers 100 to 115, the gap 116 to 119 and the name 120 to 199.
    const int x = layoutDirection() == Qt::RightToLeft ? nameLine.right() - nameWidth - AppSpacing::itemGap
                                                             - CRMHomeStyle::defaults().tilePartnerIcon + 1
                                                       : nameLine.left() + nameWidth + AppSpacing::itemGap;
    return {x, y, CRMHomeStyle::defaults().tilePartnerIcon, CRMHomeStyle::defaults().tilePartnerIcon};
}

int CrmCustomerListTileWidget::nameBoxWidth() const
{
    // The name measured as the face's pixmap measures it (at the default resolution), one pixel
    // over its rounded advance so that the exact one fits, with the cell's text inset at both
    // sides; never past the room the partner icon leaves. The kept advance is the one the name's
    // elision then finds, so a name that fits is shaped once more only to be drawn.
    const QFont font = AppTextStyle{styles().colors().textColor, 500, AppTypeScale::body}.font();
    const int advance = qRound(ShapedTextCache::advance(font, crmTileText(m_lead.customerName)));
    const QRect company = cellRect(Kind::company);
    // In a cell narrower than the icon and its gap the remaining room would be negative; it is
    // held at 0 and the name gets no width.
    return qMin(advance + 1 + 2 * CRMHomeStyle::defaults().cellTextInset,
                qMax(0, company.width() - CRMHomeStyle::defaults().tilePartnerIcon - AppSpacing::itemGap));
}

// Leaves two pixels free at the cell's start. In a right-to-left cell ending at 199, an icon of 14
// starts at 184 and covers up to 197.
QRect CrmCustomerListTileWidget::noteIconRect() const
{
    const QRect followUp = cellRect(Kind::followUp);
    const int x = layoutDirection() == Qt::RightToLeft
                      ? followUp.right() - 2 - CRMHomeStyle::defaults().tileNoteIcon + 1
                      : followUp.left() + 2;
    return {x, followUp.center().y() - CRMHomeStyle::defaults().tileNoteIcon / 2, CRMHomeStyle::defaults().tileNoteIcon,
            CRMHomeStyle::defaults().tileNoteIcon};
}

// Has a value only with edit access, on the reminder tab and with a last follow-up. The dot, its
// tooltip and the redraw test in faceState() all ask here, so they agree on whether there is a
// reminder.
std::optional<CRMReminderRemarkEntity> CrmCustomerListTileWidget::reminderRemark() const
{
    if (!m_config.columns.crmEdit || !m_config.columns.reminderTab || !m_lead.lastFollowup)
        return std::nullopt;
    return CRMController::getCRMReminderStatusAndRemark(m_lead.lastFollowup->scheduleDate);
}

// Adding 1 to right() gives the cell's outer edge, from which the inset and the dot's size are
// taken off, the mirror of the left-to-right case. The vertical half is kept as a fraction so that
// an odd size is still centred.
QRectF CrmCustomerListTileWidget::reminderDotRect() const
{
    const QRect reminder = cellRect(Kind::reminder);
    const qreal x = layoutDirection() == Qt::RightToLeft
                        ? reminder.right() + 1 - CRMHomeStyle::defaults().tileReminderInset
                              - CRMHomeStyle::defaults().tileReminderDot
                        : reminder.left() + CRMHomeStyle::defaults().tileReminderInset;
    return {x, reminder.center().y() - CRMHomeStyle::defaults().tileReminderDot / 2.0,
            qreal(CRMHomeStyle::defaults().tileReminderDot), qreal(CRMHomeStyle::defaults().tileReminderDot)};
}

// The tests run from the smallest target to the largest: the icon and the dot come before the
// cells around them, and the search for cut text comes last. An empty answer means that no tooltip
// is shown there.
QString CrmCustomerListTileWidget::tooltipAt(const QPoint &pos) const
{
    if (const QRect partner = partnerIconRect(); partner.isValid() && partner.contains(pos))
        return m_lead.customerType.value_or(QString()).trimmed();
    if (const std::optional<CRMReminderRemarkEntity> remark = reminderRemark();
        remark && reminderDotRect().contains(QPointF(pos)))
        return remark->remark;
    // The title follows the same rule as in buildLockAnchor(), so the text lines and the card read
    // alike.
    if (cellRect(Kind::lock).contains(pos) && m_lead.isLocked) {
        const std::optional<QString> title =
            m_lead.cusStatus ? std::optional<QString>(*m_lead.cusStatus + QLatin1Char(' ') + Tr::constantLock())
                             : std::nullopt;
        return CrmComponentsBuilder::lockDataLines(title, m_lead.lockDate, m_lead.lockReleaseDate)
            .join(QLatin1Char('\n'));
    }
    // Only the part of the cell more than two pixels below its middle speaks for the labels: with
    // the middle at 24, y = 27 lists the names, while y = 26 falls through to the company name.
    const QRect company = cellRect(Kind::company);
    if (company.contains(pos) && !m_lead.labels.isEmpty() && m_config.columns.crmEdit && !m_config.labelSelection
        && pos.y() > company.center().y() + 2) {
        QStringList names;
        for (const CrmLabelRemoteModel &label : m_lead.labels)
            names.append(crmTileText(label.labelName));
        return names.join(QLatin1Char('\n'));
    }
    // The planned date comes first and the remark second, each only when present. With neither,
    // the answer is empty and the later tests are not tried.
    if (cellRect(Kind::followUp).contains(pos) && m_lead.lastFollowup) {
        QStringList lines;
        if (m_lead.lastFollowup->scheduleDate)
            lines.append(crmTileDate(m_lead.lastFollowup->scheduleDate, QStringLiteral("MMM dd, yyyy hh:mm AP")));
        if (m_lead.lastFollowup->remark)
            lines.append(*m_lead.lastFollowup->remark);
        return lines.join(QLatin1Char('\n'));
    }
    // Narrow rows show the flag or the code alone, so the name is given here; on wide rows the
    // name is painted and cutTextAt() answers only if it was shortened.
    if (cellRect(Kind::country).contains(pos) && !m_config.columns.wide)
        return crmTileText(m_lead.country);
    return cutTextAt(pos);
}

// Gives the full text of the cell under the pointer, but only if painting had to shorten it. It
// measures again instead of remembering, so the boxes, fonts and insets here have to follow
// paintRow() and its helpers whenever those change.
QString CrmCustomerListTileWidget::cutTextAt(const QPoint &pos) const
{
    const AppColors &colors = styles().colors();
    const int inset = CRMHomeStyle::defaults().cellTextInset;
    // A line drawn through paintHighlightedText in `box` less the cell inset at both sides.
    const auto cutLine = [&](const QRect &box, const QString &text, const QFont &font) {
        if (!box.contains(pos))
            return QString();
        const qreal room = qMax(0, box.width() - 2 * inset);
        // A text that fits comes back from elidedText() unchanged, so any difference means that it
        // was cut.
        return QFontMetricsF(font).elidedText(text, Qt::ElideRight, room) != text ? text : QString();
    };
    const QFont body = AppTextStyle{colors.textColor, 400, AppTypeScale::body}.font();
    const QFont nameFont = AppTextStyle{colors.textColor, 500, AppTypeScale::body}.font();

    const QRect company = cellRect(Kind::company);
    // Beside a partner icon the name has only the box from nameBoxWidth(); otherwise it has the
    // whole cell.
    QRect nameBox = company;
    if (partnerIconRect().isValid()) {
        nameBox.setWidth(nameBoxWidth());
        if (layoutDirection() == Qt::RightToLeft)
            nameBox.moveRight(company.right());
    }
    if (const QString tip = cutLine(nameBox, crmTileText(m_lead.customerName), nameFont); !tip.isEmpty())
        return tip;

    if (m_config.columns.wide) {
        const QRect country = cellRect(Kind::country);
        // Only the presence of a flag matters here: paintCountry() starts the name after the
        // flag's width and the padding, so that room is missing for the text.
        const int flagRoom = crmTileFlag(m_lead.countryIso2, m_face->devicePixelRatioF())
                                 ? CRMHomeStyle::defaults().tileFlag.width + AppSpacing::controlPadding
                                 : 0;
        const QRect name = layoutDirection() == Qt::RightToLeft ? country.adjusted(0, 0, -flagRoom, 0)
                                                                : country.adjusted(flagRoom, 0, 0, 0);
        if (const QString tip = cutLine(name, crmTileText(m_lead.country), body); !tip.isEmpty())
            return tip;
    }
    if (m_config.columns.showAccountManager) {
        if (const QString tip = cutLine(cellRect(Kind::accountManager), crmTileText(m_lead.amName), body);
            !tip.isEmpty())
            return tip;
    }

    // A status chip as RowPainter::chip sizes it: as wide as its text, at most its cell.
    const auto cutChip = [&](const QRect &cell, const std::optional<QString> &status) {
        // chip() draws a pill only for a status that has a colour, so this measure does not apply
        // to a status without one.
        if (!status || !cell.contains(pos) || !CRMController::getCustomerStatusColor(status))
            return QString();
        const QFont font = AppTextStyle{colors.textColor, 500, AppTypeScale::chipCount}.font();
        const int textWidth = CrmRowTextMeasures::of(font, 0).advance(QFontMetrics(font), *status);
        // The same arithmetic as in chip() without an icon. A text 60 wide in a cell of 100 gets a
        // chip of 72; a text 90 wide in a cell of 80 is held to 76, less than the text itself, and
        // so yields a tooltip.
        const int chipWidth = qMin(cell.width() - 4, textWidth + 12);
        return chipWidth - 2 * CRMHomeStyle::defaults().chipLabelInset < textWidth ? *status : QString();
    };
    if (m_config.columns.showStatus) {
        if (const QString tip = cutChip(cellRect(Kind::status), m_lead.cusStatus); !tip.isEmpty())
            return tip;
    } else if (m_config.columns.showLastStatus) {
        if (const QString tip = cutChip(cellRect(Kind::lastStatus), m_lead.lastStatus); !tip.isEmpty())
            return tip;
    }

    // The date's room ends before the menu button, which sits at the far end of the cell: on the
    // right in a left-to-right row, on the left otherwise.
    const int menuRoom = m_config.columns.menuRoom();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect lastContact = cellRect(Kind::lastContact).adjusted(rtl ? menuRoom : 0, 0, rtl ? 0 : -menuRoom, 0);
    return cutLine(lastContact, crmTileDate(m_lead.lastInteractedDate, QStringLiteral("MMM dd, yyyy")), body);
}

// A click means one of three things, tested in this order: ticking the row for a label, picking it
// for an action on several leads, or opening the customer. The first two return early, so a row in
// selection mode does not open a page.
void CrmCustomerListTileWidget::activate()
{
    if (m_config.labelSelection) {
        if (m_config.onToggled)
            m_config.onToggled(m_lead);
        m_face->update();
        return;
    }
    CRMController &crm = CRMController::instance();
    if (crm.multiLeadsAction()) {
        // A pick is identified by customer id and type together. faceState() and paintNumber()
        // build the same pair, with the same empty strings for missing values, or the tick would
        // not show.
        const CRMSelectedLeadEntity picked{m_lead.customerId.value_or(QString()),
                                           m_lead.customerType.value_or(QString())};
        if (crm.selectedLeads().contains(picked))
            crm.removeSelectedLead(picked);
        else
            crm.addSelectedLead(picked);
        m_face->update();
        return;
    }
    // Without an id there is no page to open, so the user gets an error notice instead.
    if (!m_lead.customerId) {
        const QString report = QStringLiteral("Customer Id is null.\nCustomer Name: ")
                               + m_lead.customerName.value_or(QStringLiteral("null"))
                               + QStringLiteral("\nCustomer Type: ")
                               + m_lead.customerType.value_or(QStringLiteral("null"));
        // Shared by the notice's button and its automatic dismissal, so the report goes out in
        // either case. It owns a copy of the text because the notice outlasts this call.
        const auto send = [report] {
            reportUnexpectedError(std::make_exception_ptr(AppUnknownException(report, 404, report)),
                                  QStringLiteral("CRM"), QStringLiteral("customer list row"));
        };
        NotificationOptions options;
        options.body = Tr::crmCustomerIdDoesNotExist();
        options.buttons =
            QList<NotificationButtonModel>{{Tr::constantReport(), [send](const NotificationModel &) { send(); }}};
        options.onAutoDismissed = send;
        showNotification(NotificationModel(NotificationType::error, options));
        return;
    }
    CrmCustomerDetailPageArgumentsEntity arguments;
    arguments.customerId = *m_lead.customerId;
    arguments.customerName = m_lead.customerName.value_or(crmTileDash);
    arguments.customerType = m_lead.customerType.value_or(QString());
    arguments.country = m_lead.country;
    arguments.fromTab = m_config.tabValue;
    QPointer<CrmCustomerListTileWidget> self(this);
    // The answer arrives after the page has been used, by which time the row may show another
    // lead, so the opened one is kept by value for the removal.
    const CrmLeadRemoteModel lead = m_lead;
    const auto removed = m_config.onLeadRemoved;
    CrmRoutes::openCustomerDetails(arguments, [self, lead, removed](const CrmDetailPageResponseEntity &response) {
        // A changed lead is taken off the list even if this row no longer exists, since the
        // handler was copied. Otherwise the returned lead only updates the lock and status, which
        // does need the row.
        if (response.changed) {
            if (removed)
                removed(lead);
        } else if (response.lead && self) {
            self->copyLockAndStatus(*response.lead);
        }
    });
}

// Builds the handlers behind the menu entries. Each keeps copies of the values it needs and only a
// guarded pointer to the row, so an entry acts on the lead it was made for even if the row has
// since been rebound or destroyed.
CrmLeadRowMenuActions CrmCustomerListTileWidget::menuActions()
{
    CrmLeadRowMenuActions a;
    QPointer<CrmCustomerListTileWidget> self(this);
    const CrmLeadRemoteModel lead = m_lead;
    const QString id = lead.customerId.value_or(QString());
    const QString name = lead.customerName.value_or(QString());
    const QString type = lead.customerType.value_or(QString());
    // These describe the lead before the action. The handlers below need that earlier state to
    // tell whether the lead still belongs in the list afterwards.
    const bool wasLocked = lead.isLocked;
    const bool wasOpen = lead.cusStatus == QLatin1String("Open");
    const bool lockedTab = m_config.tabValue == QLatin1String("Locked");
    const auto removed = m_config.onLeadRemoved;
    // Decides what a finished lock change does to the list. An unlocked "Open" lead that gets
    // locked is removed, and so is a locked lead that gets unlocked on the "Locked" tab. In the
    // remaining cases, such as unlocking on another tab, the row stays and takes the new lock and
    // status.
    const auto toggled = [self, lead, wasLocked, wasOpen, lockedTab, removed](const CrmLeadRemoteModel &updated) {
        if ((!wasLocked && wasOpen) || (wasLocked && lockedTab)) {
            if (removed)
                removed(lead);
        } else if (self) {
            self->copyLockAndStatus(updated);
        }
    };
    // For locking to a chosen account manager only the old status counts: an "Open" lead leaves
    // the list, any other is updated in place.
    const auto assigned = [self, lead, wasOpen, removed](const CrmLeadRemoteModel &updated) {
        if (wasOpen) {
            if (removed)
                removed(lead);
        } else if (self) {
            self->copyLockAndStatus(updated);
        }
    };
    const QString lib = QStringLiteral("CRM");
    a.edit = [self, id, lib] {
        launchDetached(CRMGlobalFunctions::onEditCustomerPressed(self, id), lib, QStringLiteral("edit"));
    };
    // Shares one call with the next two actions; the last argument is the lock state wanted. Here
    // it is false, and the current holder is passed as the account manager.
    a.unlock = [self, lead, toggled, lib] {
        launchDetached(CRMGlobalFunctions::onLockUnlockTogglePressed(self, crmTileSubject(lead), lead.lockedBy,
                                                                     CRMGlobalFunctions::appBusy, toggled,
                                                                     CrmSignedIn::profile(), false),
                       lib, QStringLiteral("unlock"));
    };
    a.lockFor = [self, lead, assigned, lib](const QString &amId) {
        launchDetached(CRMGlobalFunctions::onLockUnlockTogglePressed(self, crmTileSubject(lead), amId,
                                                                     CRMGlobalFunctions::appBusy, assigned,
                                                                     CrmSignedIn::profile(), true),
                       lib, QStringLiteral("lock"));
    };
    // Asks for the opposite of the state the lead had when the menu was built and names no account
    // manager.
    a.toggle = [self, lead, toggled, lib] {
        launchDetached(CRMGlobalFunctions::onLockUnlockTogglePressed(self, crmTileSubject(lead), std::nullopt,
                                                                     CRMGlobalFunctions::appBusy, toggled,
                                                                     CrmSignedIn::profile(), !lead.isLocked),
                       lib, QStringLiteral("lock toggle"));
    };
    // A release takes the lead off the list on every tab, so its handler has no condition beyond
    // the callback being set.
    a.release = [self, lead, removed, lib] {
        launchDetached(CRMGlobalFunctions::releaseCustomer(
                           self, crmTileSubject(lead),
                           [lead, removed] {
                               if (removed)
                                   removed(lead);
                           },
                           CRMGlobalFunctions::appBusy, CrmSignedIn::profile()),
                       lib, QStringLiteral("release"));
    };
    // Keeps the optional values as they are, unlike the id, name and type above, which were turned
    // into empty strings.
    const CustomerAnalysisParamsEntity subject{lead.customerId, lead.customerName, lead.customerType, lead.country};
    a.quotes = [subject] { CustomerAnalysisPanelsHost::openCustomer(subject, CustomerAnalysisTypeEnum::quote); };
    a.orders = [subject] { CustomerAnalysisPanelsHost::openCustomer(subject, CustomerAnalysisTypeEnum::order); };
    a.newQuote = [self, id, name, type] {
        CRMGlobalFunctions::onCreateNewQuotePressed(self, id, name, type, CRMGlobalFunctions::appBusy);
    };
    a.createPo = [self, id, name, type, lib] {
        launchDetached(CRMGlobalFunctions::onCreatePOPressed(self, id, name, type), lib, QStringLiteral("create PO"));
    };
    a.addLabel = [id, type] { CRMGlobalFunctions::onAddLabelPressed(id, type); };
    const QString tab = m_config.tabValue;
    a.addFollowUp = [self, id, name, type, tab, lib] {
        launchDetached(CRMGlobalFunctions::onAddFollowupPressed(self, id, name, type, tab), lib,
                       QStringLiteral("follow-up"));
    };
    return a;
}

// Rebuilds the entries from the current lead and signed-in user. It runs on bind, on entering the
// row, before the button opens the menu and after a lock change, so the entries follow changes of
// access or account managers without a signal of their own.
void CrmCustomerListTileWidget::refreshMenu()
{
    // The right to edit is asked of the signed-in user here, not of the column setup, and rows in
    // label selection have no menu.
    const bool enabled = !m_config.labelSelection && AuthController::instance().accessLevel().crmEdit;
    m_menu->setMenuEnabled(enabled);
    if (!enabled)
        return;
    CrmLeadRowMenuContext context;
    context.access = AuthController::instance().accessLevel();
    context.userId = CrmSignedIn::identity().userId;
    context.accountManagers = SettingsController::instance().vtxAmUsers();
    m_menu->setEntries(buildCrmLeadRowMenu(m_lead, context, menuActions()));
}

// Creates, places and shows or hides the menu button. It is called after every change to the hover
// state, the menu state or the row's size, and calling it again with nothing changed has no
// further effect.
void CrmCustomerListTileWidget::updateButton()
{
    // The second condition keeps the button in place while the menu it opened is shown, although
    // the pointer has left the row for the menu.
    const bool show =
        !m_config.labelSelection && m_config.columns.crmEdit && (m_hovered || (m_keepButton && m_menuOpen));
    // Most rows are never hovered: the button is made the first time the row shows it.
    if (!m_button && !show)
        return;
    if (!m_button) {
        m_button = new VDTertiaryTextButton(QString(), m_face);
        m_button->setIconGlyph(styles().icons().moreMenu.glyph());
        m_button->setIconSize(CRMHomeStyle::defaults().rowMenu.icon);
        m_button->setFixedSize(CRMHomeStyle::defaults().rowMenu.button, CRMHomeStyle::defaults().rowMenu.button);
        m_button->setOnPressed([this] {
            // The entries are renewed right before opening, so a button pressed long after the
            // last bind still offers what the lead allows now.
            refreshMenu();
            m_controller->show(m_button);
        });
        // Under the lock and label anchors, as a button made with the row would be.
        m_button->lower();
    }
    // Placed anew on each call because the cell moves with the face's width and the text
    // direction.
    const QRect last = cellRect(Kind::lastContact);
    const int x = layoutDirection() == Qt::RightToLeft ? last.left() : last.right() - m_button->width();
    m_button->move(x, (height() - m_button->height()) / 2);
    m_button->setVisible(show);
}

// The face may still have its old width at this point; its own resize, caught in eventFilter(),
// repeats both steps with the final one.
void CrmCustomerListTileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAnchors();
    updateButton();
}

bool CrmCustomerListTileWidget::event(QEvent *event)
{
    switch (event->type()) {
    // Both kinds of enter event can arrive for one entry of the pointer. They set the same state,
    // so the second changes nothing.
    case QEvent::Enter:
    case QEvent::HoverEnter:
        m_hovered = true;
        // Done on entering so that a secondary click, which does not pass through the button,
        // finds current entries.
        refreshMenu();
        updateButton();
        m_face->update();
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        // With the button's menu open, the pointer leaves the row merely by moving onto the menu,
        // so the hover is kept until the menu closes.
        if (!(m_keepButton && m_menuOpen))
            m_hovered = false;
        updateButton();
        m_face->update();
        break;
    default: break;
    }
    return QWidget::event(event);
}

// Returning true consumes the event. That happens for tooltips and the left mouse button;
// everything else goes on, so the menu widget still receives its secondary click.
bool CrmCustomerListTileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_face) {
        // The anchors stand in the face's cells, mirrored by its width: a row made, bound and
        // shown before its layout ran gets its face's width only now.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)
            placeAnchors();
        if (event->type() == QEvent::Resize)
            updateButton();
        // Consumed even when there is nothing to show, and the tooltip of the previous cell is
        // taken down, so moving to an empty spot does not leave an old text standing.
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            const QString text = tooltipAt(help->pos());
            if (text.isEmpty())
                QToolTip::hideText();
            else
                PlainLabel::showToolTip(help->globalPos(), text, m_face);
            return true;
        }
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                return QWidget::eventFilter(watched, event);
            // The row acts on release and only with the pointer still inside it, so a press can be
            // called off by dragging away before letting go.
            if (type == QEvent::MouseButtonRelease && m_face->rect().contains(mouse->position().toPoint()))
                activate();
            // The click is the row's: the list under it must not activate the row a second time
            // (a tick set and cleared again, a lead opened twice).
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The tile paints nothing of its own: the whole row is drawn by the face that fills it.
void CrmCustomerListTileWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

// Lists what the drawing depends on besides the lead and the number. Whatever paintRow() reads
// that can change without a bind has to appear here, or the row keeps showing an old pixmap.
QList<QVariant> CrmCustomerListTileWidget::faceState() const
{
    const AppColors &colors = styles().colors();
    QList<QVariant> state{m_hovered,
                          m_menuOpen,
                          m_face->size(),
                          m_face->devicePixelRatioF(),
                          int(layoutDirection()),
                          !m_lockAnchor.isNull(),
                          AppLocalizations::currentLanguageCode(),
                          colors.textColor,
                          colors.mutedTextColor,
                          colors.accentColor,
                          colors.backgroundColor};
    // Each of the three branches adds exactly one value, the last an empty one, so a plain row
    // differs from a row that is merely not ticked and the mode change itself causes a redraw.
    if (m_config.labelSelection) {
        state << (m_config.isChecked && m_config.isChecked(m_lead));
    } else if (const CRMController *crm = ControllerRegistry::find<CRMController>(); crm && crm->multiLeadsAction()) {
        state << crm->selectedLeads().contains(
            CRMSelectedLeadEntity{m_lead.customerId.value_or(QString()), m_lead.customerType.value_or(QString())});
    } else {
        state << QVariant();
    }
    // The colour of a reminder can change while the lead stays the same. Appended last and only if
    // present, it also changes the list's length when a reminder appears or goes.
    if (const std::optional<CRMReminderRemarkEntity> remark = reminderRemark())
        state << remark->color;
    return state;
}

// Works out how much memory the drawings of a full list can need and has it set aside before rows
// ask for it. The result is whatever FaceMemory reports.
bool CrmCustomerListTileWidget::prepareFaceMemory()
{
    // A list is at most as wide and as high as the window it shows in; before a window shows, the
    // screen.
    QSize room;
    qreal dpr = 1;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            // Takes the larger of each dimension over the visible windows: 1200 x 800 and 900 x
            // 1000 give 1200 x 1000. The highest pixel ratio is kept as well, so no window is
            // underestimated.
            room = room.expandedTo(window->size());
            dpr = qMax(dpr, window->devicePixelRatioF());
        }
    }
    if (room.isEmpty()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            room = screen->size();
            dpr = screen->devicePixelRatio();
        }
    }
    const int rowHeight = CrmCustomerListColumns::rowHeight;
    // Four bytes a pixel, with both sides rounded up to whole device pixels: a row 1000 wide at a
    // ratio of 1.5 takes 1500 x 4 = 6000 bytes a line. The first factor is widened so that the
    // product is not computed in int.
    const qsizetype bytes = qsizetype(qCeil(room.width() * dpr)) * 4 * qCeil(rowHeight * dpr);
    // The division drops a remainder and a scrolled list shows parts of rows at both ends, hence
    // two more: a height of 800 with rows of 40 would give 22.
    return FaceMemory::prepare(bytes, room.height() / rowHeight + 2);
}

// Draws the row into a new pixmap and leaves the kept one and its state alone, so the result does
// not depend on what face() has stored.
QPixmap CrmCustomerListTileWidget::freshFace()
{
    QPixmap pixmap;
    drawFace(pixmap);
    return pixmap;
}

void CrmCustomerListTileWidget::drawFace(QPixmap &pixmap)
{
    const qreal dpr = m_face->devicePixelRatioF();
    const QSize size = m_face->size() * dpr;
    // A pixmap of the face's size is cleared and drawn over: a new one would take fresh memory,
    // each of its pages faulted in and cleared anew, for every lead the row is bound to.
    if (pixmap.size() != size)
        pixmap = FaceMemory::take(size);
    // The ratio is set on every drawing, since a reused pixmap may carry none or an old one. With
    // it the painter works in the face's logical coordinates.
    pixmap.setDevicePixelRatio(dpr);
    // Wipes the previous lead's drawing, which would otherwise show through, as the row fills its
    // background only when hovered or open. The transparency lets the list's own ground appear.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // What a painter on the face itself starts with.
    painter.setLayoutDirection(m_face->layoutDirection());
    // A painter on a pixmap does not take over the widget's font and pen, so they are copied from
    // the face.
    painter.setFont(m_face->font());
    painter.setPen(m_face->palette().color(m_face->foregroundRole()));
    paintRow(painter);
}

// Returns the row's drawing, made anew only if needed; reused, when given, tells which of the two
// happened.
QPixmap CrmCustomerListTileWidget::face(bool *reused)
{
    // A row is painted again for every change around it (the list scrolled, a page appended, the
    // window shown); the drawing only when the lead or what the row shows of the state changed.
    QList<QVariant> state = faceState();
    // All three have to hold: a pixmap exists, it was made for the current lead counter and the
    // remaining state is equal. The cheap tests come first.
    const bool same = !m_faceCache.isNull() && m_faceCacheLead == m_faceLead && m_faceCacheState == state;
    if (reused)
        *reused = same;
    if (!same) {
        drawFace(m_faceCache);
        m_faceCacheLead = m_faceLead;
        m_faceCacheState = std::move(state);
    }
    // The returned copy shares its pixels with the cache. If a caller still holds it at the next
    // drawing, Qt gives the cache pixels of its own instead of changing the caller's.
    return m_faceCache;
}

// One drawing of the row: its painter, the text direction, the body font and the search text, and
// how a cell's text, a searched text and a status chip are drawn.
class CrmCustomerListTileWidget::RowPainter final {
public:
    RowPainter(QPainter &painter, bool rightToLeft, QString searched)
        : p(painter), rtl(rightToLeft), query(std::move(searched))
    {
    }

    QPainter &p;
    // Members are initialised in the order they are declared, and the body font and style below
    // read this one, so it has to stay above them.
    const AppColors &colors = styles().colors();
    const bool rtl;
    // The cell's start in the row's direction: the painter, laid out as the row is, mirrors it (a
    // right alignment would be mirrored too, to the cell's far side).
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    const QFont body = AppTextStyle{colors.textColor, 400, AppTypeScale::body}.font();
    const AppTextStyle bodyStyle{colors.textColor, 400, AppTypeScale::body};
    // The searched cells: every occurrence of the list's search text marked.
    const QString query;

    // The text cut to the cell with an ellipsis. A left-to-right text (a row's number, a code, a
    // dash) keeps its own order in a right-to-left row: laid out left to right at the cell's start,
    // as the searched cells lay it out.
    void text(const QRect &r, const QString &s, Qt::Alignment align)
    {
        const int inset = CRMHomeStyle::defaults().cellTextInset;
        const QRect box = r.adjusted(inset, 0, -inset, 0);
        // The room is held at 0 for cells narrower than their two insets, as a negative width is
        // no use to the measuring.
        const QString shown = crmTileMeasures(p).elided(p.fontMetrics(), s, qMax(0, r.width() - 2 * inset));
        // When the text runs the same way as the row, the painter's direction already fits and
        // nothing has to be switched.
        if (!rtl || shown.isRightToLeft()) {
            ShapedTextCache::drawText(&p, box, int(align), shown);
            return;
        }
        const Qt::LayoutDirection row = p.layoutDirection();
        p.setLayoutDirection(Qt::LeftToRight);
        // The alignment is resolved against the row's direction first: a leading one becomes right
        // in a right-to-left row. The absolute flag is then dropped, since the painter now runs
        // left to right and leaves right as right. The direction is put back afterwards for the
        // next cell.
        ShapedTextCache::drawText(&p, box, int(QStyle::visualAlignment(row, align) & ~Qt::AlignAbsolute), shown);
        p.setLayoutDirection(row);
    }

    void highlighted(const QRect &r, const QString &s, const AppTextStyle &style)
    {
        const int inset = CRMHomeStyle::defaults().cellTextInset;
        paintHighlightedText(&p, QRectF(r.adjusted(inset, 0, -inset, 0)), s, query, style,
                             Qt::AlignLeading | Qt::AlignVCenter, HighlightedTextDirection::painter);
        // The searched text is drawn in a style of its own, while the cells after it count on the
        // body font and text colour.
        p.setFont(body);
        p.setPen(colors.textColor);
    }

    // Status chip: the colour's pill with the optional icon and the status, else plain text.
    void chip(const QRect &cell, const std::optional<QString> &status, const std::optional<QColor> &color,
              const std::optional<CrmFollowupStatusIcon> &icon)
    {
        // A status unknown to the colour table is still shown, as plain text, and a missing one as
        // the dash.
        if (!status || !color) {
            text(cell, crmTileText(status), start);
            return;
        }
        QFont f = AppTextStyle{colors.textColor, 500, AppTypeScale::chipCount}.font();
        // Set before the width is measured, because crmTileMeasures() reads the painter's current
        // font.
        p.setFont(f);
        const int iconWidth = icon ? icon->size + AppSpacing::inlineGap : 0;
        const int textWidth = crmTileMeasures(p).advance(p.fontMetrics(), *status);
        // Text plus 12 pixels plus the icon's room, but at least 4 less than the cell. A text of
        // 50 without an icon gives 62; in a cell of 60 it is held to 56. cutTextAt() repeats this
        // sum.
        const int w = qMin(cell.width() - 4, textWidth + 12 + iconWidth);
        // The pill is 22 high, so starting 11 above the middle centres it, two pixels in from the
        // cell's start.
        const QRect r(rtl ? cell.right() - w - 2 : cell.left() + 2, cell.center().y() - 11, w, 22);
        p.setPen(QPen(*color, 0.55));
        p.setBrush(AppColors::withOpacity(*color, 0.2));
        p.drawRoundedRect(r, 8, 8);
        const int labelInset = CRMHomeStyle::defaults().chipLabelInset;
        QRect label = r.adjusted(labelInset, 0, -labelInset, 0);
        if (icon) {
            const int x = rtl ? label.right() - icon->size + 1 : label.left();
            p.drawPixmap(QPoint(x, r.center().y() - icon->size / 2 + 1),
                         crmTileIcon(icon->icon, icon->size, icon->color, p.device()->devicePixelRatioF()));
            // The text is centred in what the icon and its gap leave over, on the side away from
            // the icon.
            label = rtl ? label.adjusted(0, 0, -iconWidth, 0) : label.adjusted(iconWidth, 0, 0, 0);
        }
        p.setPen(colors.textColor);
        // Cut only when the chip had to be narrower than its text.
        const QString shown = label.width() >= textWidth
                                  ? *status
                                  : p.fontMetrics().elidedText(*status, Qt::ElideRight, qMax(0, label.width()));
        ShapedTextCache::drawText(&p, label, int(Qt::AlignCenter), shown);
        // The brush would otherwise fill the shapes of later cells, and the font would stay at the
        // chip's size.
        p.setBrush(Qt::NoBrush);
        p.setFont(body);
    }
};

// Draws the whole row, background first. The cell helpers take the body font and text colour as
// given and put them back when done, so a new helper has to do the same.
void CrmCustomerListTileWidget::paintRow(QPainter &p)
{
    const AppColors &colors = styles().colors();
    p.setRenderHint(QPainter::Antialiasing);
    // The open menu's stronger shade wins over the hover shade; the two are not added together.
    if (m_menuOpen)
        p.fillRect(m_face->rect(), AppColors::withOpacity(colors.mutedTextColor, 0.15));
    else if (m_hovered)
        p.fillRect(m_face->rect(), AppColors::withOpacity(colors.mutedTextColor, 0.06));
    // Trimmed so that blanks around the search text do not stop a match.
    RowPainter row(p, layoutDirection() == Qt::RightToLeft, m_config.searchText.value_or(QString()).trimmed());
    p.setFont(row.body);
    p.setPen(colors.textColor);
    paintNumber(row);
    paintCompany(row);
    paintCountry(row);
    paintLock(row);
    if (m_config.columns.showAccountManager)
        row.highlighted(cellRect(Kind::accountManager), crmTileText(m_lead.amName), row.bodyStyle);
    // The current status comes before the last one and at most one of them is shown; cutTextAt()
    // makes the same choice.
    if (m_config.columns.showStatus)
        row.chip(cellRect(Kind::status), m_lead.cusStatus, CRMController::getCustomerStatusColor(m_lead.cusStatus),
                 std::nullopt);
    else if (m_config.columns.showLastStatus)
        row.chip(cellRect(Kind::lastStatus), m_lead.lastStatus,
                 CRMController::getCustomerStatusColor(m_lead.lastStatus), std::nullopt);
    if (m_config.columns.crmEdit)
        paintFollowUp(row);
    // The date before the menu button's room at the cell's end.
    const int menuRoom = m_config.columns.menuRoom();
    const QRect lastContact =
        cellRect(Kind::lastContact).adjusted(row.rtl ? menuRoom : 0, 0, row.rtl ? 0 : -menuRoom, 0);
    row.highlighted(lastContact, crmTileDate(m_lead.lastInteractedDate, QStringLiteral("MMM dd, yyyy")), row.bodyStyle);
}

// Number, or the pick box during a multi-lead action.
void CrmCustomerListTileWidget::paintNumber(RowPainter &row)
{
    QPainter &p = row.p;
    const AppColors &colors = row.colors;
    const QRect number = cellRect(Kind::number);
    // find() may return null when no such controller exists; the row then shows its plain number
    // instead of creating one for a mere drawing.
    CRMController *crm = ControllerRegistry::find<CRMController>();
    if (m_config.labelSelection) {
        // The round mark of a label's customer, filled while the row carries the label.
        const bool ticked = m_config.isChecked && m_config.isChecked(m_lead);
        const QRectF mark(number.left() + (row.rtl ? number.width() - 24 : 6), number.center().y() - 8, 16, 16);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const qreal stroke = CRMHomeStyle::defaults().labelMarkStroke;
        p.setPen(QPen(ticked ? colors.accentColor : colors.mutedTextColor, stroke));
        p.setBrush(ticked ? colors.accentColor : Qt::transparent);
        // The pen is centred on its path, so the circle is drawn in by half a stroke on each side
        // and its outline stays inside the 16 pixel box.
        p.drawEllipse(mark.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
        p.restore();
    } else if (crm && crm->multiLeadsAction()) {
        const bool ticked = crm->selectedLeads().contains(
            CRMSelectedLeadEntity{m_lead.customerId.value_or(QString()), m_lead.customerType.value_or(QString())});
        const QRect box(number.left() + (row.rtl ? number.width() - 24 : 6), number.center().y() - 8, 16, 16);
        p.setPen(QPen(ticked ? colors.accentColor : colors.mutedTextColor, 1.5));
        p.setBrush(ticked ? colors.accentColor : Qt::transparent);
        p.drawRoundedRect(box, 3, 3);
        // The pen and brush are put back by hand here, where the round mark above uses save() and
        // restore().
        p.setPen(colors.textColor);
        p.setBrush(Qt::NoBrush);
    } else {
        // The index counts from zero while the number shown counts from one, so index 0 reads as
        // row 1.
        row.text(number, CaptionWordOrder::rowNumber(m_index + 1), row.start);
    }
}

// Company name, with the label dots under it.
void CrmCustomerListTileWidget::paintCompany(RowPainter &row)
{
    QPainter &p = row.p;
    const AppColors &colors = row.colors;
    const QRect company = cellRect(Kind::company);
    // Has to stay the same condition as in partnerIconRect() and buildLabelsAnchor(), or the name,
    // the icon and the hover area stop lining up.
    const bool dots = m_config.columns.crmEdit && !m_config.labelSelection && !m_lead.labels.isEmpty();
    const AppTextStyle nameStyle{colors.textColor, 500, AppTypeScale::body};
    const QRect nameLine = dots ? company.adjusted(0, 0, 0, -CRMHomeStyle::defaults().labelDotsBand) : company;
    const QString name = crmTileText(m_lead.customerName);
    // A partner's name is followed by the partner icon.
    if (const QRect partner = partnerIconRect(); partner.isValid()) {
        p.setFont(nameStyle.font());
        const int nameWidth = nameBoxWidth();
        // Mirrored, the box ends at the line's last pixel: with a right edge of 199 and a width of
        // 80 it starts at 120, directly beside the gap that partnerIconRect() leaves.
        row.highlighted(row.rtl ? QRect(nameLine.right() - nameWidth + 1, nameLine.top(), nameWidth, nameLine.height())
                                : QRect(nameLine.left(), nameLine.top(), nameWidth, nameLine.height()),
                        name, nameStyle);
        p.drawPixmap(partner, crmTileIcon(styles().icons().partnerBadge, CRMHomeStyle::defaults().tilePartnerIcon,
                                          colors.accentColor, p.device()->devicePixelRatioF()));
    } else {
        row.highlighted(nameLine, name, nameStyle);
    }
    if (dots) {
        const QList<QColor> dotColors = labelDotColors(m_lead.labels);
        const qreal stripWidth = labelStripWidth(int(dotColors.size()));
        const CRMHomeStyle &style = CRMHomeStyle::defaults();
        // Measured from the middle of the whole cell, not of the shortened name line, as
        // labelStripRect() does.
        const qreal y = company.center().y() + style.labelStripLift;
        const int inset = style.labelStripInset;
        const qreal dot = style.labelDot;
        p.save();
        // Dots beyond the strip's largest width are cut off here, so many colours do not run out
        // of the strip; the clip ends with restore().
        p.setClipRect(QRectF(row.rtl ? company.right() - stripWidth - inset : company.left() + inset, y - 1, stripWidth,
                             style.labelStripHeight));
        for (int i = 0; i < dotColors.size(); ++i) {
            // The first dot sits at the cell's start and the others follow in reading direction,
            // one step apart, towards the left in a right-to-left row.
            const qreal x = row.rtl ? company.right() - inset - style.labelDotStep * i - dot
                                    : company.left() + inset + style.labelDotStep * i;
            p.setPen(QPen(colors.backgroundColor, 1));
            p.setBrush(dotColors[i]);
            p.drawEllipse(QRectF(x, y, dot, dot));
        }
        p.restore();
    }
    p.setFont(row.body);
    p.setPen(colors.textColor);
}

// Country: the flag and the name on wide windows, the flag alone otherwise (the name as
// tooltip).
void CrmCustomerListTileWidget::paintCountry(RowPainter &row)
{
    QPainter &p = row.p;
    const QRect country = cellRect(Kind::country);
    // Taken at the ratio of the pixmap being drawn, so the flag stays sharp in the kept drawing.
    // An unknown country or a failed load gives none, and the name then uses the full cell.
    const std::optional<QPixmap> flag = crmTileFlag(m_lead.countryIso2, p.device()->devicePixelRatioF());
    const int flagTop = country.center().y() - CRMHomeStyle::defaults().tileFlag.height / 2;
    if (m_config.columns.wide) {
        QRect name = country;
        if (flag) {
            const int x = row.rtl ? country.right() - 2 - CRMHomeStyle::defaults().tileFlag.width : country.left() + 2;
            p.drawPixmap(QPoint(x, flagTop), *flag);
            name =
                row.rtl
                    ? country.adjusted(0, 0, -(CRMHomeStyle::defaults().tileFlag.width + AppSpacing::controlPadding), 0)
                    : country.adjusted(CRMHomeStyle::defaults().tileFlag.width + AppSpacing::controlPadding, 0, 0, 0);
        }
        row.highlighted(name, crmTileText(m_lead.country), row.bodyStyle);
    } else if (flag) {
        p.drawPixmap(QPoint(country.center().x() - CRMHomeStyle::defaults().tileFlag.width / 2, flagTop), *flag);
    } else {
        // A narrow cell without a flag falls back to the code in capitals, so "de" reads "DE", or
        // to the dash without a code.
        row.text(country, m_lead.countryIso2 ? m_lead.countryIso2->toUpper() : crmTileDash, Qt::AlignCenter);
    }
}

// Lock, in the status's colour (a child widget with its card once bound).
void CrmCustomerListTileWidget::paintLock(RowPainter &row)
{
    QPainter &p = row.p;
    const AppColors &colors = row.colors;
    // Once the anchor exists it shows the lock itself, and painting here too would draw it twice.
    // faceState() records whether the anchor is there, so the row is redrawn when that changes.
    if (m_lead.isLocked && !m_lockAnchor) {
        const QRect lock = cellRect(Kind::lock);
        const QColor color = CRMController::getCustomerStatusColor(m_lead.cusStatus).value_or(colors.accentColor);
        const QFont glyph = AppFonts::iconFont(CRMHomeStyle::defaults().tileLockGlyph);
        p.setFont(glyph);
        p.setPen(color);
        p.drawText(lock, Qt::AlignCenter, styles().icons().lock.glyph());
        p.setFont(row.body);
        p.setPen(colors.textColor);
    }
}

// Follow-up: its status chip with the status's icon; without a status the note icon (its
// remark as tooltip).
void CrmCustomerListTileWidget::paintFollowUp(RowPainter &row)
{
    QPainter &p = row.p;
    const AppColors &colors = row.colors;
    const QRect followUp = cellRect(Kind::followUp);
    // A status outranks a remark. A lead that was never followed up gets the dash, while a
    // follow-up with neither status nor remark leaves the cell empty.
    if (m_lead.lastFollowup && m_lead.lastFollowup->followupStatus) {
        const std::optional<QString> &status = m_lead.lastFollowup->followupStatus;
        row.chip(followUp, status, CRMController::getCustomerFollowupStatusColor(status),
                 CRMController::getFollowupStatusIcon(status));
    } else if (m_lead.lastFollowup && m_lead.lastFollowup->remark) {
        const QRect note = noteIconRect();
        p.drawPixmap(note,
                     crmTileIcon(styles().icons().document, CRMHomeStyle::defaults().tileNoteIcon,
                                 AppColors::withOpacity(colors.textColor, 0.75), p.device()->devicePixelRatioF()));
    } else if (!m_lead.lastFollowup) {
        row.text(followUp, crmTileDash, row.start);
    }
    // Belongs to the separate reminder cell but is drawn here because it comes from the same
    // follow-up, whichever case above applied.
    if (const std::optional<CRMReminderRemarkEntity> remark = reminderRemark()) {
        VDKitPainters::fillEllipse(p, reminderDotRect(), remark->color);
        // Puts the brush and pen back after the dot, so the last contact date that follows is
        // drawn in the text colour.
        p.setBrush(Qt::NoBrush);
        p.setPen(colors.textColor);
    }
}
