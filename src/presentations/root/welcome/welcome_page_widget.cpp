/*
 * Builds the welcome page once, in the constructor, as a single column inside a scroll area, and
 * wires each tile to its action. Three tiles switch the app's section through goTo; the other two
 * open configured web addresses through openWebPage. The addresses are read from the environment
 * settings at the moment of the click, not while the page is built. Failures to open a page end in
 * an error notification carrying the text the caller passed.
 */
#include "welcome_page_widget.h"

#include "core/env.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/root_shell_style.h"
#include "presentations/root/shell_texts.h"
#include "presentations/root/welcome/welcome_page_row_tile.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/shell_styles.h"
#include "widgets/base/shell_logo_widget.h"
#include "widgets/base/wrapped_text_label.h"
#include "widgets/shared/centered_flow_layout.h"

#include <QDesktopServices>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

using namespace ShellStyles;

WelcomePageWidget::WelcomePageWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomePageWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    outer->addWidget(scroll);

    // Made inside the viewport and handed to the scroll area while still empty: a content adopted
    // later would be styled once more, and a filled one measured here at no width of its own, then
    // again when the page is laid out.
    auto *content = new QWidget(scroll->viewport());
    content->setObjectName(QStringLiteral("welcomeContent"));
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    // The inset on every side and more room on the trailing side; the layout mirrors it for right
    // to left.
    const RootShellStyle &sizes = RootShellStyle::defaults();
    // One inset serves all four sides, and the trailing room is added to the right-hand value
    // alone. With an inset of 20 and a room of 30, for example, the margins are 20, 20, 50 and 20.
    const int inset = sizes.welcomeInset;
    column->setContentsMargins(inset, inset, inset + sizes.welcomeTrailingRoom, inset);
    column->setSpacing(0);
    column->addSpacing(sizes.welcomeLogoTop);
    column->addWidget(new ShellLogoWidget(Looks::welcomeLogoSize, content), 0, Qt::AlignHCenter);
    column->addSpacing(sizes.welcomeLogoGap);

    auto *greeting = PlainLabel::make(content);
    greeting->setObjectName(QStringLiteral("greeting"));
    greeting->setTextFormat(Qt::RichText);
    greeting->setAlignment(Qt::AlignCenter);
    // The label reads this as HTML, so the translated greeting is escaped first; a "<" or "&" in
    // it would otherwise be taken as markup. All four values go into a single arg call, which
    // replaces the markers in one pass: a "%2" inside a translation stays plain text. That form
    // takes strings, hence the numbers are converted beforehand.
    greeting->setText(QStringLiteral("<span style=\"letter-spacing: %3px;\">%1</span> "
                                     "<span style=\"letter-spacing: %4px;\">%2</span>")
                          .arg(Tr::welcomePageCompanyWelcome().toHtmlEscaped(), ShellTexts::companyWord(),
                               QString::number(sizes.greetingSpacing), QString::number(sizes.companySpacing)));
    greeting->setStyleSheet(QStringLiteral("color: %1; %2").arg(css(textColor()), fontCss(Looks::greeting)));
    column->addWidget(greeting);
    auto *tagLine = new WrappedTextLabel(Tr::welcomePageCompanyDescription(), content);
    tagLine->setObjectName(QStringLiteral("tagLine"));
    tagLine->setAlignment(Qt::AlignCenter);
    tagLine->setStyleSheet(QStringLiteral("color: %1; %2").arg(css(mutedTextColor()), fontCss(Looks::tagLine)));
    column->addWidget(tagLine);
    column->addSpacing(sizes.welcomeTagLineGap);

    auto *tilesBox = new QWidget(content);
    auto *flow = new CenteredFlowLayout(50, 60, tilesBox);
    // The tile callbacks capture this reference and run long after the constructor has returned.
    // They refer to the controller instance itself and not to a local copy, so the capture stays
    // valid.
    auto &root = RootController::instance();
    // Captures the constructor's locals by reference, so it may be called only while the
    // constructor runs. The order of the calls below is both the order in which tiles enter the
    // flow and their order in tiles().
    auto add = [&](const QString &title, const QString &subtitle, const char *image, const QString &glyph,
                   std::function<void()> onTap) {
        auto *tile =
            new WelcomePageRowTile(title, subtitle, QString::fromLatin1(image), glyph, std::move(onTap), tilesBox);
        flow->addWidget(tile);
        m_tiles.append(tile);
    };
    add(Tr::welcomePageProductsTitle(), Tr::welcomePageProductsDescription(),
        ":/assets/images/headers_images/products.png", Icons::products(),
        [&root] { goTo(root, SideBarEnum::products); });
    add(Tr::welcomePageGalleryTitle(), Tr::welcomePageGalleryDescription(),
        ":/assets/images/headers_images/gallery.png", Icons::gallery(), [&root] { goTo(root, SideBarEnum::gallery); });
    add(Tr::welcomePageYoutubeTitle(), Tr::welcomePageYoutubeDescription(),
        ":/assets/images/headers_images/youtube.png", Icons::video(), [] {
            // Only a web address may open from the channel tile.
            const QString scheme = QUrl(videoChannelAddress()).scheme().toLower();
            // An empty address has no scheme and is reported here, whereas openWebPage would
            // return silently for it. Something like "mailto:name" is refused in the same way,
            // since its scheme is neither of the two.
            if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
                showNotification(
                    NotificationModel(NotificationType::error, {.body = Tr::messageBannerUnableToLaunchBrowser()}));
                return;
            }
            // The address passed the scheme test above, so what can still fail here is an invalid
            // address or the system refusing to open it.
            openWebPage(videoChannelAddress(), Tr::messageBannerUnableToLaunchBrowser());
        });
    add(Tr::welcomePageChannelPartnersTitle(), Tr::welcomePageChannelPartnersDescription(),
        ":/assets/images/headers_images/partners.png", Icons::partners(),
        [&root] { goTo(root, SideBarEnum::partnersLocator); });
    add(Tr::welcomePageSupportTitle(), Tr::welcomePageSupportDescription(),
        ":/assets/images/headers_images/support.png", Icons::support(),
        [] { openWebPage(supportAddress(), Tr::messageBannerUnableToLaunchWebsite()); });
    column->addWidget(tilesBox);
    column->addSpacing(sizes.welcomeEnd);
    // Takes up the spare height when the viewport is taller than the content, so the column keeps
    // to the top instead of spreading out.
    column->addStretch(1);
}

// Static, so a tile's callback needs no pointer to the page to switch the section.
void WelcomePageWidget::goTo(RootController &, SideBarEnum section)
{
    RootRoutes::goToSection(section);
}

// Spaces around the configured value are cut off here, so the scheme test and the opening both see
// the same clean address.
QString WelcomePageWidget::videoChannelAddress()
{
    return Env::value(QStringLiteral("VTX_VIDEO_CHANNEL_URL")).trimmed();
}

QString WelcomePageWidget::supportAddress()
{
    return Env::value(QStringLiteral("VTX_SUPPORT_PAGE_URL"));
}

void WelcomePageWidget::openWebPage(const QString &address, const QString &failureText)
{
    const QUrl url(address);
    // Both tests are needed: a relative address such as "shop/page" is a valid QUrl but has no
    // scheme.
    if (!url.isValid() || url.scheme().isEmpty())
        return; // nothing can open it: nothing to say
    // True means that the system accepted the request; a browser that fails afterwards is not
    // noticed here.
    if (QDesktopServices::openUrl(url))
        return;
    showNotification(NotificationModel(NotificationType::error, {.body = failureText}));
}
