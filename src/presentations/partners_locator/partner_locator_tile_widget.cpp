/*
 * Shows one partner as a clickable card: logo, name, country with flag, and a row for each detail.
 * Details pass through shownValue(), so a blank value counts as missing. The constructor builds
 * the widgets, while heightFor() works out a height from the same data without building any, so a
 * change to the parts, fonts or conditions in one needs the same change in the other; infoRowsOf()
 * serves both. The logo is fetched by a coroutine and arrives after the card is built. A click on
 * the card opens the website, and the copy button puts the details on the clipboard as text.
 */
#include "partner_locator_tile_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "core/detached_task.h"
#include "constants/app_styles.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/general/notification_model.h"
#include "functions/build_highlighted_text.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"
#include "platform/network_image_cache.h"
#include "presentations/partners_locator/partners_locator_style.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Gives the trimmed value, or nothing when it is absent or blank: " Acme " becomes "Acme", and a
// value of spaces only becomes nullopt.
std::optional<QString> shownValue(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QLabel *partnerText(const QString &text, const QString &query, int size, int weight, const QColor &color,
                    QWidget *parent)
{
    auto *label = PlainLabel::make(highlightedTextHtml(buildHighlightedText(text, query)), parent);
    // The highlighting arrives as HTML, so the format is set explicitly; read as plain text, the
    // tags would show.
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // At the start edge of the layout, whatever the text's own direction: under Arabic a Latin
    // value still sits beside its title, on the right.
    const bool rtl = (parent ? parent->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    // Without AlignAbsolute Qt mirrors left and right under a right-to-left layout, and the
    // AlignRight chosen here would end up on the left.
    label->setAlignment((rtl ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute) | Qt::AlignTop);
    label->setFont(AppFonts::uiPixelFont(size, weight));
    VDKitPalette::setTextColor(label, color);
    return label;
}

// One line of details. The icon points into the app's icon set and isn't owned. A row without text
// is skipped, and one without a title shows the text alone, as the address does.
struct PartnerInfoRow {
    const AppIcon *icon;
    QColor color;
    std::optional<QString> title;
    std::optional<QString> text;
    int iconSize;
};

// Sets the order of the rows for both the tile and heightFor(). Blank details are still in the
// list, with text empty, so each caller has to skip them.
QList<PartnerInfoRow> infoRowsOf(const PartnerLocatorSinglePartnerRemoteModel &partner)
{
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    const AppIcons &icons = styles().icons();
    return {
        {&icons.checklist, style.specializationColor, Tr::constantSpecializations(),
         shownValue(partner.workSpecialization), style.infoIconSize},
        {&icons.settings, style.expertiseColor, Tr::constantExpertise(), shownValue(partner.technology),
         style.infoIconSize},
        {&icons.home, style.industryColor, Tr::constantIndustry(), shownValue(partner.industry), style.infoIconSize},
        {&icons.partnerBadge, style.partnershipColor, Tr::constantPartnership(), shownValue(partner.partnerType),
         style.infoIconSize},
        {&icons.location, style.addressColor, std::nullopt, shownValue(partner.address), style.addressIconSize},
    };
}

} // namespace

PartnerLocatorTileWidget::PartnerLocatorTileWidget(const PartnerLocatorSinglePartnerRemoteModel &partner,
                                                   const QString &query, QWidget *parent)
    : QFrame(parent), m_partner(partner)
{
    // The copy button is created only along with a logo, so m_copy stays null for the other
    // partners and has to be checked.
    m_hover = new VDHoverFlag(this, [this](bool on) {
        if (m_copy)
            m_copy->setVisible(on);
    });
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    const AppColors &colors = styles().colors();
    setObjectName(QStringLiteral("PartnerLocatorTile"));
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the tile when the pointer enters or leaves, which paintEvent() needs to
    // switch the border.
    setAttribute(Qt::WA_Hover);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.cardPadding, style.cardPadding, style.cardPadding, style.cardPadding);
    column->setSpacing(style.cardGap);

    if (const std::optional<QString> logo = shownValue(partner.logoUrl)) {
        auto *row = new QHBoxLayout();
        m_logo = PlainLabel::make(this);
        // Fixed before the logo arrives: loadLogo() scales to this height, and the card doesn't
        // grow when the picture comes in.
        m_logo->setFixedHeight(style.logoHeight);
        m_copy = new QToolButton(this);
        m_copy->setObjectName(QStringLiteral("partnerCopyButton"));
        m_copy->setIcon(styles().icons().copy.icon(style.infoIconSize, colors.mutedTextColor));
        m_copy->setAutoRaise(true);
        m_copy->setToolTip(Tr::buttonCopy());
        m_copy->setVisible(false);
        connect(m_copy, &QToolButton::clicked, this, &PartnerLocatorTileWidget::copyToClipboard);
        // The logo sits at the start of the row, which a right-to-left layout puts on the right.
        row->addWidget(m_logo, 0, Qt::AlignLeading | Qt::AlignVCenter);
        row->addStretch(1);
        row->addWidget(m_copy, 0, Qt::AlignTop);
        column->addLayout(row);
        launchDetached(loadLogo(*logo), QStringLiteral("partner_locator_tile_widget"), QStringLiteral("loadLogo"));
    }
    column->addWidget(partnerText(shownValue(partner.companyName).value_or(QString()), query, style.nameSize, 600,
                                  colors.textColor, this));
    const std::optional<QString> code = shownValue(partner.countryIso2);
    const std::optional<QString> country = shownValue(partner.country);
    // Flag and country name appear together or not at all; a partner with only one of the two
    // values gets no such row. heightFor() tests the same pair.
    if (code && country) {
        auto *row = new QHBoxLayout();
        row->setSpacing(style.cardGap);
        VDCountryFlagViewerParams flag;
        flag.size = style.flag;
        flag.countryIso2 = code->toLower();
        row->addWidget(new VDCountryFlagViewerWidget(flag, this));
        row->addWidget(partnerText(*country, query, style.textSize, 500, colors.textColor, this), 1);
        column->addLayout(row);
    }
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("partnerDivider"));
    column->addWidget(divider);
    for (const PartnerInfoRow &info : infoRowsOf(partner)) {
        if (!info.text)
            continue;
        auto *row = new QHBoxLayout();
        row->setSpacing(style.cardGap);
        auto *icon = PlainLabel::make(this);
        icon->setPixmap(info.icon->pixmap(info.iconSize, info.color));
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout();
        texts->setSpacing(style.infoTextGap);
        if (info.title) {
            auto *title = PlainLabel::make(*info.title, this);
            title->setTextFormat(Qt::PlainText);
            title->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft)
                                | Qt::AlignAbsolute | Qt::AlignVCenter);
            title->setFont(AppFonts::uiPixelFont(style.titleSize, 600));
            texts->addWidget(title);
        }
        texts->addWidget(partnerText(*info.text, query, style.textSize, 400, colors.textColor, this));
        row->addLayout(texts, 1);
        column->addLayout(row);
    }
    // When the tile is given more height than it needs, the rest gathers at the bottom instead of
    // spreading the rows.
    column->addStretch(1);
}

// Adds up the parts from top to bottom, each followed by a gap of half the card padding. With a
// padding of 16 and a width of 300, inner is 300 - 32 = 268 and the gap is 8. A text beside an
// icon of 20 then wraps at 268 - 20 - 8 = 240.
int PartnerLocatorTileWidget::heightFor(const PartnerLocatorSinglePartnerRemoteModel &partner, int width)
{
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    const int inner = qMax(1, width - 2 * style.cardPadding);
    const int gap = style.cardPadding / 2;
    const auto textHeight = [inner](const QString &text, int size, int weight, int indent = 0) {
        const QFontMetrics metrics(AppFonts::uiPixelFont(size, weight));
        // Only the width makes the text wrap; the height of 100000 is there so as not to limit it.
        // The sizes and weights passed in have to match the fonts the constructor sets, or the
        // lines would break at other places.
        return metrics.boundingRect(QRect(0, 0, qMax(1, inner - indent), 100000), Qt::TextWordWrap, text).height();
    };
    int height = 2 * style.cardPadding;
    if (shownValue(partner.logoUrl))
        height += style.logoHeight + gap;
    // A missing name is measured as a space, which keeps the height of one line for it.
    height += textHeight(shownValue(partner.companyName).value_or(QStringLiteral(" ")), style.nameSize, 600) + gap;
    if (shownValue(partner.countryIso2) && shownValue(partner.country))
        height += qMax(style.flag.height,
                       textHeight(*shownValue(partner.country), style.textSize, 500, style.flag.width + gap))
                  + gap;
    // The 1 is the divider line.
    height += 1 + gap;
    for (const PartnerInfoRow &info : infoRowsOf(partner)) {
        if (!info.text)
            continue;
        int rowHeight = textHeight(*info.text, style.textSize, 400, info.iconSize + gap);
        if (info.title)
            rowHeight += QFontMetrics(AppFonts::uiPixelFont(style.titleSize, 600)).height() + 6;
        // The taller of icon and texts decides. With an icon of 20, a text of 36 and a title of
        // 17, the row is 36 + 17 + 6 = 59, and 67 with the gap.
        height += qMax(info.iconSize, rowHeight) + gap;
    }
    return height + gap;
}

// The address is taken by value so that it lives in the coroutine's frame while the image is being
// fetched.
QCoro::Task<void> PartnerLocatorTileWidget::loadLogo(QString address)
{
    // The tile may be deleted during the wait. The pointer is tested before m_logo, because
    // reading a member of a deleted tile would be undefined.
    QPointer self(this);
    const std::optional<QImage> image = co_await NetworkImageCache::instance().image(QUrl(address));
    if (!self || !m_logo)
        co_return;
    if (!image || image->isNull()) {
        m_logo->clear();
        co_return;
    }
    // Logos are only ever made smaller: in a label 50 high, one of 200 is reduced to 50 with its
    // width in proportion, while one of 30 keeps its size instead of being blurred by enlarging.
    const QImage scaled =
        image->height() > m_logo->height() ? image->scaledToHeight(m_logo->height(), Qt::SmoothTransformation) : *image;
    m_logo->setPixmap(QPixmap::fromImage(scaled));
}

// Builds text with headings between double asterisks; the headings are fixed English words,
// whatever the interface language. Acme in Spain with the industry Retail gives "**Acme**",
// "Spain", an empty line, "**Industry**" and "Retail". Missing sections leave no heading behind,
// and the final trim removes the last line break.
QString PartnerLocatorTileWidget::copyText(const PartnerLocatorSinglePartnerRemoteModel &partner)
{
    QString text = QStringLiteral("**") + shownValue(partner.companyName).value_or(QString()) + QStringLiteral("**\n");
    if (const auto country = shownValue(partner.country))
        text += *country + QLatin1Char('\n');
    const std::pair<const char *, std::optional<QString>> sections[] = {
        {"Specialization", shownValue(partner.workSpecialization)},
        {"Expertise", shownValue(partner.technology)},
        {"Industry", shownValue(partner.industry)},
        {"Partnership", shownValue(partner.partnerType)},
    };
    for (const auto &[heading, value] : sections) {
        if (value)
            text +=
                QStringLiteral("\n**") + QLatin1String(heading) + QStringLiteral("**\n") + *value + QLatin1Char('\n');
    }
    if (const auto address = shownValue(partner.address))
        text += QStringLiteral("\n**Address**\n") + *address;
    return text.trimmed();
}

// Gives an address only for http or https with a host. A single word such as "partner" has no
// scheme, and once completed its host has no dot, so it is refused; a mailto or file address is
// refused for its scheme.
std::optional<QUrl> PartnerLocatorTileWidget::websiteAddress(const std::optional<QString> &website)
{
    const std::optional<QString> value = shownValue(website);
    if (!value)
        return std::nullopt;
    QUrl url(*value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty()) {
        // A bare host ("partner.example/about") is taken as a secure web address.
        url = QUrl(QStringLiteral("https://") + *value, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || !url.host().contains(QLatin1Char('.')))
            return std::nullopt;
        return url;
    }
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

void PartnerLocatorTileWidget::copyToClipboard()
{
    // The text is copied into the callback and the timer is bound to the application, so the copy
    // still happens if the tile is deleted before the callback runs.
    const QString text = copyText(m_partner);
    // Scheduled on its own, so the press returns at once.
    QTimer::singleShot(0, qApp, [text] {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard) {
            showNotification(NotificationModel(NotificationType::error, {.body = Tr::constantFailedToCopy()}));
            return;
        }
        clipboard->setText(text);
        showNotification(NotificationModel(NotificationType::success, {.body = Tr::messageBannerCopied()}));
    });
}

// A partner without a website ignores the click silently. The error appears only when there is a
// value but it can't be turned into a web address or the launch fails.
void PartnerLocatorTileWidget::openWebsite()
{
    if (!shownValue(m_partner.companyWebsite))
        return;
    const std::optional<QUrl> address = websiteAddress(m_partner.companyWebsite);
    if (!address || !DesktopLauncher::launch(*address))
        showNotification(
            NotificationModel(NotificationType::error, {.body = Tr::messageBannerUnableToLaunchWebsite()}));
}

void PartnerLocatorTileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // Acts on release, and only inside the card, so dragging off the card before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openWebsite();
}

void PartnerLocatorTileWidget::paintEvent(QPaintEvent *)
{
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A border is drawn centred on its path, so half of the 1.5 wide hover pen, 0.75, falls
    // outside it. The inset of 1 keeps that part within the widget, where it would otherwise be
    // clipped.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(m_hover->isOn() ? QPen(style.hoverBorderColor, 1.5) : QPen(colors.themeDividerColor, 0.5));
    painter.setBrush(colors.white);
    painter.drawRoundedRect(card, style.cardRadius, style.cardRadius);
}
