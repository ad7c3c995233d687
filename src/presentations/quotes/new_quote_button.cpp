/*
 * Wraps one primary button in a widget without margins; a press goes to
 * QuoteToolHomePage::requestNewQuote with this widget as context, and nothing here touches the
 * quote itself.
 */
#include "new_quote_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "presentations/quotes/quote_tool_home_page.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QHBoxLayout>

NewQuoteButton::NewQuoteButton(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new VDPrimaryTextButton(Tr::constantNewQuote(), this);
    m_button->setObjectName(QStringLiteral("newQuoteButton"));
    // Starts from the default style and replaces only the background, so the other settings keep
    // following the defaults.
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    style.background = styles().colors().darkBlueColor;
    m_button->setStyle(style);
    m_button->setIconGlyph(styles().icons().add.glyph());
    m_button->setToolTip(PlainLabel::toolTip(styles().shortcuts().generateShortcut(QStringLiteral("n"), false, true)));
    m_button->setOnPressed([this] { QuoteToolHomePage::requestNewQuote(this); });
    layout->addWidget(m_button);
}
