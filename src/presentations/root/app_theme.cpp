#include "app_theme.h"

#include "presentations/root/root_shell_style.h"
#include "constants/app_fonts.h"
#include "constants/app_text_style.h"
#include "constants/app_type_scale.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "widgets/base/shared/shell_styles.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

#include <algorithm>

using namespace ShellStyles;

namespace AppTheme {

namespace {

QFont applicationFont()
{
    QFont font(fontFamily());
    font.setPixelSize(AppTypeScale::body);
    return font;
}

// Texts in the interface language as the screens show them: its month names and digits (the
// dates of lists and cards) and a few of its captions. A language written in letters the UI font
// lacks (Arabic) opens its fallback fonts with its first such text; none when every letter is the
// UI font's own.
QString languageSample()
{
    static QString language;
    static QString sample;
    const QString code = AppLocalizations::currentLanguageCode();
    if (code == language)
        return sample;
    language = code;
    const QLocale locale;
    QStringList parts;
    for (int month = 1; month <= 12; ++month)
        parts.append(locale.monthName(month, QLocale::ShortFormat));
    parts.append(locale.toString(1234567890));
    parts.append(Tr::constantCompanyName());
    parts.append(Tr::constantTotal());
    parts.append(Tr::constantStatus());
    sample = parts.join(QLatin1Char(' '));
    // The UI font's own letters: nothing more to open.
    constexpr char16_t lastUiLetter = 0x024f;
    if (std::all_of(sample.cbegin(), sample.cend(), [](QChar c) { return c.unicode() <= lastUiLetter; }))
        sample.clear();
    return sample;
}

} // namespace

void registerFonts()
{
    AppFonts::ensureRegistered();
}

void prepareFonts(const QList<QFont> &more)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return; // fonts need a GUI application
    registerFonts();
    QFont font = applicationFont();
    for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        font.setWeight(weight);
        (void)QFontMetrics(font).horizontalAdvance(QStringLiteral("VANTORIX Desk"));
    }
    for (const QFont &other : more)
        prepareFont(other);
}

void prepareFont(const QFont &font)
{
    // The icon font has none of those letters: with font merging each would open fallback fonts.
    // One of its own glyphs opens it.
    if (font.family() == AppFonts::iconFamily()) {
        (void)QFontMetrics(font).horizontalAdvance(Icons::home());
        return;
    }
    const QFontMetrics metrics(font);
    (void)metrics.horizontalAdvance(QStringLiteral("VANTORIX Desk"));
    if (const QString sample = languageSample(); !sample.isEmpty())
        (void)metrics.horizontalAdvance(sample);
}

void prepareLaterFont(const QFont &font, int step)
{
    if (step == 0)
        prepareFont(font);
    // Titles draw a few letters each; rows, cells, chips and captions draw many.
    if (font.family() == AppFonts::iconFamily() || QFontInfo(font).pixelSize() > AppTypeScale::control)
        return;
    // Digits, Latin letters and punctuation, eight at a time, drawn into a picture the way a list
    // row's face draws its texts: each glyph is rasterized into the font's glyph cache now, rather
    // than on the paint of the first screen that shows it. The cache keeps a glyph apart for each
    // quarter of a pixel it starts in, and a row's texts start anywhere: each step draws them a
    // quarter further, so that every glyph is there at every start.
    static const QString printable = [] {
        QString all;
        for (char16_t c = u'!'; c <= u'~'; ++c)
            all.append(QChar(c));
        return all;
    }();
    constexpr int perDraw = 8;
    const QFontMetrics metrics(font);
    QImage picture(perDraw * metrics.maxWidth() + 2, metrics.height() + 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    const qreal start = qreal(step % laterFontSteps) / laterFontSteps;
    for (qsizetype at = 0; at < printable.size(); at += perDraw)
        painter.drawText(QPointF(start, metrics.ascent()), printable.mid(at, perDraw));
}

QList<QFont> laterFonts()
{
    QList<QFont> fonts;
    QList<int> sizes;
    using namespace AppTypeScale;
    // Every role of the type scale, from the largest.
    const qreal roles[] = {display,    heroTitle,    headline, pageTitle,   appBarTitle,  dialogTitle, stepTitle,
                           panelTitle, sectionTitle, subtitle, lead,        control,      emphasis,    figure,
                           bodyLarge,  optionRow,    toggle,   body,        sideMenuItem, tableHeader, note,
                           tooltip,    chipCount,    caption,  iconCaption, badge};
    for (const qreal role : roles) {
        // A font is opened at its whole pixel size: two roles that round alike share it.
        const int size = qMax(1, qRound(role));
        if (sizes.contains(size))
            continue;
        sizes.append(size);
        for (const int weight : {400, 500, 600, 700})
            fonts.append(AppTextStyle{QColor(), weight, qreal(size)}.font());
        fonts.append(AppFonts::iconFont(size));
    }
    return fonts;
}

QPalette palette()
{
    // Light scheme from the seed: primary tones of the accent, neutral surfaces.
    QPalette p;
    const QColor accent = accentColor();
    const QColor text = textColor();
    const QColor surface = backgroundColor();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, surface);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, white());
        p.setColor(group, QPalette::AlternateBase, hoverColor());
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, mutedTextColor());
        p.setColor(group, QPalette::Button, surface);
        p.setColor(group, QPalette::ButtonText, accent);
        p.setColor(group, QPalette::BrightText, white());
        p.setColor(group, QPalette::Highlight, withOpacity(accent, 0.4));
        p.setColor(group, QPalette::HighlightedText, text);
        p.setColor(group, QPalette::Link, accent);
        p.setColor(group, QPalette::LinkVisited, darkBlueColor());
        p.setColor(group, QPalette::ToolTipBase, tooltipColor());
        p.setColor(group, QPalette::ToolTipText, lightTextColor());
        p.setColor(group, QPalette::Light, white());
        p.setColor(group, QPalette::Midlight, hoverColor());
        p.setColor(group, QPalette::Mid, dividerColor());
        p.setColor(group, QPalette::Dark, mutedTextColor());
        p.setColor(group, QPalette::Shadow, text);
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledColor());
    p.setColor(QPalette::Disabled, QPalette::Window, surface);
    p.setColor(QPalette::Disabled, QPalette::Base, surface);
    p.setColor(QPalette::Disabled, QPalette::Button, surface);
    return p;
}

const QString &styleSheet()
{
    static const QString sheet = [] {
        const RootShellStyle &sizes = RootShellStyle::defaults();
        QString s;
        // Page background. The face comes from the application font (apply()): a family set here
        // would override every widget's own font, the icon glyphs' included.
        s += QStringLiteral("QMainWindow, QDialog { background: %1; }\n").arg(css(backgroundColor()));
        // Dividers: a 1 px line with no space around it.
        s += QStringLiteral("QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] { color: %1; background: %1; "
                            "border: none; margin: 0; }\n")
                 .arg(css(dividerColor()));
        // Text selection.
        s += QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QLabel { selection-background-color: %1; "
                            "selection-color: %2; }\n")
                 .arg(css(withOpacity(accentColor(), 0.4)), css(textColor()));
        // Tooltips: a grey pill with light text.
        const QMargins tip = sizes.tooltipPadding;
        s += QStringLiteral("QToolTip { background: %1; color: %2; border: none; border-radius: %4px; "
                            "padding: %5px %6px %7px %8px; %3 font-weight: 400; }\n")
                 .arg(css(tooltipColor()), css(lightTextColor()), AppTypeScale::fontSizeCss(AppTypeScale::body),
                      QString::number(sizes.tooltipRadius), QString::number(tip.top()), QString::number(tip.right()),
                      QString::number(tip.bottom()), QString::number(tip.left()));
        const QString buttonVertical = QString::number(sizes.buttonPadding.height());
        const QString buttonHorizontal = QString::number(sizes.buttonPadding.width());
        // Icon buttons.
        s += QStringLiteral("QToolButton { background: transparent; border: none; padding: 0; }\n"
                            "QToolButton:pressed { background: %1; }\n"
                            "QToolButton:disabled { color: %2; }\n")
                 .arg(css(withOpacity(textColor(), 0.075)), css(disabledColor()));
        // Text buttons: the hover fill only while hovered.
        s += QStringLiteral("QPushButton[flat=\"true\"] { background: transparent; border: none; color: %1; "
                            "padding: %3px %4px; }\n"
                            "QPushButton[flat=\"true\"]:hover { background: %2; }\n")
                 .arg(css(accentColor()), css(hoverColor()), buttonVertical, buttonHorizontal);
        // Segmented buttons: selected wins over hovered.
        s +=
            QStringLiteral("QPushButton[segment=\"true\"] { background: transparent; color: %1; border: %6px solid %2; "
                           "border-radius: %7px; padding: %8px %9px; font-weight: 400; }\n"
                           "QPushButton[segment=\"true\"]:hover { background: %3; }\n"
                           "QPushButton[segment=\"true\"]:checked { background: %4; color: %5; }\n")
                .arg(css(textColor()), css(mutedTextColor()), css(hoverColor()), css(accentColor()), css(white()),
                     QString::number(sizes.segmentBorder), QString::number(sizes.segmentRadius), buttonVertical,
                     buttonHorizontal);
        // Scroll areas and menus keep the page surface.
        s += QStringLiteral(
                 "QScrollArea { background: transparent; border: none; }\n"
                 "QMenu { background: %1; color: %2; border: 1px solid %3; border-radius: %5px; padding: %6px; }\n"
                 "QMenu::item { padding: %7px %8px; border-radius: %5px; }\n"
                 "QMenu::item:selected { background: %4; }\n")
                 .arg(css(backgroundColor()), css(textColor()), css(withOpacity(mutedTextColor(), 0.25)),
                      css(withOpacity(textColor(), 0.05)), QString::number(sizes.menuRadius),
                      QString::number(sizes.menuPadding), QString::number(sizes.menuItemPadding.height()),
                      QString::number(sizes.menuItemPadding.width()));
        return s;
    }();
    return sheet;
}

void apply(QApplication &app)
{
    registerFonts();
    app.setFont(applicationFont());
    app.setPalette(palette());
    QToolTip::setPalette(palette());
    app.setStyleSheet(styleSheet());
}

} // namespace AppTheme
