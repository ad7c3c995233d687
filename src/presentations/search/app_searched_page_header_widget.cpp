/*
 * Shows the title bar of a result area and runs its "Show more" action. `setContent` is the single
 * entry for new content: it keeps the full title, switches the optional parts on or off and then
 * cuts the title to fit. Resizing cuts it again from the full text, and painting draws the tinted
 * background beneath the labels.
 */
#include "app_searched_page_header_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "presentations/search/global_search_style.h"
#include "constants/app_type_scale.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"

#include <QFontMetrics>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kSearchHeaderIconSize = AppTypeScale::body;
}

AppSearchedPageHeaderWidget::AppSearchedPageHeaderWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("searchSectionHeader"));
    setFixedHeight(GlobalSearchStyle::defaults().areaHeaderHeight);
    const AppColors &colors = styles().colors();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppSpacing::cardPadding, 0, AppSpacing::controlPadding, 0);
    row->setSpacing(AppSpacing::gap);
    m_titleLabel = PlainLabel::make(this);
    m_titleLabel->setObjectName(QStringLiteral("searchSectionTitle"));
    m_titleLabel->setFont(AppFonts::uiPixelFont(AppTypeScale::bodyLarge, 600));
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    row->addWidget(m_titleLabel, 0);
    m_subtitleIcon = PlainLabel::make(this);
    m_subtitleIcon->setPixmap(styles().icons().chevronRight.pixmap(kSearchHeaderIconSize, colors.mutedTextColor));
    row->addWidget(m_subtitleIcon);
    m_subtitleLabel = PlainLabel::make(this);
    m_subtitleLabel->setObjectName(QStringLiteral("searchSectionSubtitle"));
    m_subtitleLabel->setFont(AppFonts::uiPixelFont(AppTypeScale::note));
    m_subtitleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    row->addWidget(m_subtitleLabel, 0);
    row->addStretch(1);
    m_showMore = new VDTertiaryTextButton(Tr::constantShowMore(), this);
    m_showMore->setObjectName(QStringLiteral("searchSectionShowMore"));
    m_showMore->setColor(colors.accentColor);
    m_showMore->setUnderlineOnHover(true);
    auto *arrow = PlainLabel::make(this);
    arrow->setPixmap(styles().icons().arrowRight.pixmap(kSearchHeaderIconSize, colors.accentColor));
    m_showMore->setTrailing(arrow, AppSpacing::inlineGap);
    // Goes through the same method as a press from code, so both follow the same checks.
    m_showMore->setOnPressed([this] { pressShowMore(); });
    row->addWidget(m_showMore);
    // Starts with the optional parts hidden, until the area has a result to show.
    setContent(QString(), std::nullopt, false, {});
}

void AppSearchedPageHeaderWidget::setContent(const QString &title, const std::optional<QString> &subtitle,
                                             bool showMore, std::function<void()> onShowMore)
{
    m_title = title;
    m_subtitleLabel->setText(subtitle.value_or(QString()));
    // Visibility follows whether a subtitle was given, not its text, so an empty string still
    // shows the chevron.
    m_subtitleLabel->setVisible(subtitle.has_value());
    m_subtitleIcon->setVisible(subtitle.has_value());
    m_showMore->setVisible(showMore);
    m_showMore->setTrailingShown(showMore);
    // Replaced on every call, even with an empty function, so that no action of an earlier query
    // survives.
    m_onShowMore = std::move(onShowMore);
    elide();
}

// The full title, not the possibly shortened text in the label.
QString AppSearchedPageHeaderWidget::title() const
{
    return m_title;
}

QString AppSearchedPageHeaderWidget::subtitle() const
{
    // Asks for visibility relative to this header, so the answer is right even while the dialog
    // isn't on screen; plain `isVisible` would then be false.
    return m_subtitleLabel->isVisibleTo(this) ? m_subtitleLabel->text() : QString();
}

bool AppSearchedPageHeaderWidget::showsMore() const
{
    return m_showMore->isVisibleTo(this);
}

void AppSearchedPageHeaderWidget::pressShowMore()
{
    // Does nothing while the button is hidden, even if an action is stored.
    if (showsMore() && m_onShowMore)
        m_onShowMore();
}

void AppSearchedPageHeaderWidget::paintEvent(QPaintEvent *)
{
    // A faint tint over the panel's background, with a hairline underneath for the raised edge.
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    // Painted first, because the tint above it is only 6 percent opaque and would hardly cover
    // what lies behind.
    painter.fillRect(rect(), colors.backgroundColor);
    painter.fillRect(rect(), AppColors::withOpacity(colors.accentColor, 0.06));
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppColors::withOpacity(colors.textColor, 0.12));
}

void AppSearchedPageHeaderWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elide();
}

void AppSearchedPageHeaderWidget::elide()
{
    // With "Show more" the title gets half the bar: 300 of 600. Without it, the whole width less
    // the page padding. This reads the button's state, so `setContent` must set that before
    // calling here.
    int room = width() / 2;
    if (!showsMore())
        room = width() - AppSpacing::pagePadding;
    // Always cut from the full title, so a wider bar brings text back. In a very narrow bar the
    // room can turn negative and is raised to 0.
    m_titleLabel->setText(QFontMetrics(m_titleLabel->font()).elidedText(m_title, Qt::ElideRight, std::max(room, 0)));
}
