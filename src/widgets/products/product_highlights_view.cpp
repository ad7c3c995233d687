/*
 * Shows a product's highlights inside a scroll area and copies them as text. The constructor
 * counts the sections present, and that count decides the title, the subheadings, the tooltip and
 * whether the arrow menu exists. The header lies outside the layout, so pinHeader places it again
 * on scrolling and resizing. Copying from the button or the menu takes its text from
 * ProductHighlightsText and ends in putOnClipboard, which reports success or failure as a
 * notification.
 */
#include "product_highlights_view.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/shared/card_ground.h"
#include "widgets/shared/pop_up_tile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Space left at the bottom of the view; pinHeader keeps the header out of it.
constexpr int kGapAfter = 30;
// Used both for the space reserved in the layout and for the header's geometry; the two must agree
// or the header could cover the first row.
constexpr int kHeaderHeight = 64;
constexpr int kSectionMenuHeight = 200;

// Stored text is set as plain text so that markup in it is shown literally, and it wraps to the
// column's width.
QLabel *line(const QString &text, int size, int weight, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(ProductTileStyle::tileFont(size, weight));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}

QString bullet(const QString &text)
{
    return QStringLiteral("\u2022 ") + text;
}
} // namespace

HardwareHighlightWidget::HardwareHighlightWidget(const ProductLocalModelV2 &product, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const QString &text : product.hardwareSpecification.value_or(QStringList()))
        column->addWidget(line(bullet(text), 16, 400, styles().colors().textColor, this));
}

SoftwareHighlightWidget::SoftwareHighlightWidget(const ProductLocalModelV2 &product, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const ProductHighlightsText::SoftwarePart &part : ProductHighlightsText::softwareParts(product)) {
        if (part.heading) {
            column->addSpacing(16);
            column->addWidget(line(part.text, 18, 600, styles().colors().textColor, this));
            continue;
        }
        // An undecodable list adds no lines and the rest still shows, whereas the copy fails as a
        // whole.
        for (const QString &point : part.points.value_or(QStringList()))
            column->addWidget(line(bullet(point), 16, 400, styles().colors().textColor, this));
    }
}

// m_sections is summed from the two flags, 0 to 2, and relies on the class declaring them before
// it, since members are initialised in declaration order.
ProductHighlightsView::ProductHighlightsView(const ProductLocalModelV2 &product, QScrollArea *host, QWidget *parent)
    : QWidget(parent), m_product(product), m_host(host), m_hardware(ProductHighlightsText::hasHardware(product)),
      m_software(ProductHighlightsText::hasSoftware(product)), m_sections(int(m_hardware) + int(m_software))
{
    const AppColors &colors = styles().colors();
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    // Leaves the header, copy button and menu button null; pinHeader and openSectionMenu test for
    // that.
    if (m_sections == 0) {
        column->addSpacing(kGapAfter);
        return;
    }
    // The header is placed by hand so that it can stay at the top of the host's view.
    column->addSpacing(kHeaderHeight + 10);
    m_header = new QWidget(this);
    CardGround::fill(m_header, colors.backgroundColor);
    auto *bar = new QHBoxLayout(m_header);
    bar->setContentsMargins(0, 8, 0, 8);
    m_title = line(title(), 22, 500, colors.darkBlueColor, m_header);
    bar->addWidget(m_title, 1);
    m_copy = new VDPrimaryTextButton(Tr::buttonCopy(), m_header);
    m_copy->setIconGlyph(styles().icons().copy.glyph());
    const QString tooltip = m_sections == 2 ? Tr::constantCopyProductHighlights()
                            : m_hardware    ? Tr::constantCopyHardwareHighlights()
                                            : Tr::constantCopySoftwareHighlights();
    m_copyTooltip = tooltip;
    m_copy->setTooltipText(tooltip);
    m_copy->setOnPressed([this] { onCopyPrimaryPressed(); });
    // The arrow is made just for two sections; with one, Copy already covers it.
    if (m_sections == 2) {
        auto *arrow = new VDPrimaryTextButton(QString(), m_header);
        arrow->setType(VDPrimaryButtonTypeEnum::secondary);
        arrow->setIconGlyph(styles().icons().arrowDown.glyph());
        arrow->setOnPressed([this] { openSectionMenu(); });
        m_copy->setTrailing(arrow);
        m_menuButton = arrow;
    }
    bar->addWidget(m_copy);

    if (m_hardware) {
        if (m_sections == 2) {
            column->addWidget(line(Tr::constantHardwareHighlights(), 18, 500, colors.accentColor, this));
            column->addSpacing(14);
        }
        column->addWidget(new HardwareHighlightWidget(product, this));
    }
    if (m_software) {
        if (m_sections == 2) {
            column->addSpacing(20);
            column->addWidget(line(Tr::constantSoftwareHighlights(), 18, 500, colors.accentColor, this));
        }
        column->addWidget(new SoftwareHighlightWidget(product, this));
    }
    column->addSpacing(kGapAfter);
    // Scrolling does not resize this view, so the scroll bar has to drive the header too.
    if (m_host)
        connect(m_host->verticalScrollBar(), &QScrollBar::valueChanged, this, &ProductHighlightsView::pinHeader);
}

QString ProductHighlightsView::title() const
{
    if (m_sections == 2)
        return Tr::constantProductHighlights();
    return m_hardware ? Tr::constantHardwareHighlights() : Tr::constantSoftwareHighlights();
}

void ProductHighlightsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pinHeader();
}

void ProductHighlightsView::pinHeader()
{
    if (!m_header)
        return;
    int y = 0;
    // mapTo needs the host's content widget to be an ancestor; otherwise, or once the host is
    // gone, the header rests at the top.
    if (m_host && m_host->widget() && m_host->widget()->isAncestorOf(this)) {
        const int top = mapTo(m_host->widget(), QPoint(0, 0)).y();
        const int scrolled = m_host->verticalScrollBar()->value();
        // With the view 100 below the content's top and 900 high, a scroll of 250 puts the header
        // at 150, a scroll of 50 at 0, and a scroll of 1000 at 806 (900 - 64 - 30) instead of 900.
        // The inner max keeps the upper bound from dropping below 0 in a short view, which clamp
        // requires.
        y = std::clamp(scrolled - top, 0, std::max(0, height() - kHeaderHeight - kGapAfter));
    }
    m_header->setGeometry(0, y, width(), kHeaderHeight);
    // The rows are siblings created after the header and would otherwise be stacked over it.
    m_header->raise();
}

void ProductHighlightsView::onCopyPrimaryPressed()
{
    const QString done = m_sections == 2 ? Tr::constantCopiedProductHighlights()
                         : m_hardware    ? Tr::constantCopiedHardwareHighlights()
                                         : Tr::constantCopiedSoftwareHighlights();
    putOnClipboard(
        ProductHighlightsText::fullCopy(m_product, Tr::constantHARDWAREHIGHLIGHTS(), Tr::constantSOFTWAREHIGHLIGHTS()),
        done);
}

void ProductHighlightsView::copyHighlight(ProductHighlightsEnum section)
{
    putOnClipboard(ProductHighlightsText::sectionCopy(m_product, section),
                   section == ProductHighlightsEnum::hardware ? Tr::constantCopiedHardwareHighlights()
                                                              : Tr::constantCopiedSoftwareHighlights());
}

void ProductHighlightsView::putOnClipboard(const std::optional<QString> &text, const QString &done)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!text || !clipboard) {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::constantFailedToCopy()}));
        return;
    }
    clipboard->setText(*text);
    // Reads the clipboard back, so a write that did not take is reported as a failure instead of a
    // success.
    if (clipboard->text() != *text) {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::constantFailedToCopy()}));
        return;
    }
    showNotification(NotificationModel(NotificationType::success, {.body = done}));
}

void ProductHighlightsView::openSectionMenu()
{
    // No button means fewer than two sections; a live m_menu means a box already exists, and a
    // second one is not made.
    if (!m_menuButton || m_menu)
        return;
    m_menu = new VDPopupBox(m_menuButton, VDPopupBox::Look{.maxHeight = kSectionMenuHeight}, VDPopupBox::below(6));
    // Held weakly by the entries, so a tap after the view is gone does nothing.
    QPointer<ProductHighlightsView> self(this);
    auto entry = [this, self](const QString &caption, ProductHighlightsEnum section) {
        PopUpTile::Options options;
        options.title = caption;
        options.fontSize = AppTypeScale::bodyLarge;
        return new PopUpTile(
            [self, section](const QVariant &) {
                if (!self)
                    return;
                VDPopupBox::dismiss(self->m_menu);
                self->copyHighlight(section);
            },
            options);
    };
    // Rows go in before the box is placed, and it is shown last, already filled and in position.
    m_menu->setRows({entry(Tr::constantCopyHardwareHighlights(), ProductHighlightsEnum::hardware),
                     entry(Tr::constantCopySoftwareHighlights(), ProductHighlightsEnum::software)});
    connect(m_menu, &VDPopupBox::outsidePressed, this, [this] { VDPopupBox::dismiss(m_menu); });
    m_menu->reposition();
    m_menu->show();
}
