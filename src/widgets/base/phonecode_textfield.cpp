/*
 * Joins a digits-only input with a flag and dialling-code prefix, a floating country list and a
 * paste handler. The caller's phoneCode property is the shared state: choosing a country or
 * pasting writes it, and its notifier rebuilds the prefix. The prefix is also rebuilt when the
 * number changes or the shared country source settles, since the flag needs the loaded list.
 * Pasting may wait for that list in a coroutine, with a veil over the field meanwhile. The list
 * and the timers can outlive a single call, so callbacks go through guarded pointers or a context
 * object.
 */
#include "phonecode_textfield.h"

#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "phonecode_countries_suggestions_widget.h"
#include "phonecode_paste_split.h"
#include "shared/vd_kit_palette.h"
#include "shared/vd_text_controller.h"
#include "textfields/vd_textfield.h"
#include "vd_circular_progress_indicator.h"
#include "vd_click_area.h"
#include "vd_country_flag_viewer_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_countries_source.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int openDelayMs = 110;

// The round veil over the field while a paste is split.
class PasteVeil final : public QWidget {
public:
    explicit PasteVeil(QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new VDCircularProgressIndicator(34, 3, styles().colors().accentColor, this), 0,
                          Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withOpacity(styles().colors().accentColor, 0.075));
        // The radius is half the height, capped at 600: a field 48 high gets 24, which makes its
        // ends half circles.
        const qreal r = std::min(600.0, height() / 2.0);
        painter.drawRoundedRect(QRectF(rect()), r, r);
    }
};

// A lone en dash counts as no number, just like empty text.
bool isEmptyNumber(const QString &number)
{
    return number.isEmpty() || number == QStringLiteral("\u2013");
}
} // namespace

PhonecodeTextfield::PhonecodeTextfield(PhonecodeTextfieldParams params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_field(new textfields::VDTextField(1, this)),
      m_veil(new PasteVeil(this))
{
    Q_ASSERT(m_params.phoneCode);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    auto style = textfields::VDTextField::defaultStyle();
    style.filled = m_params.filled;
    if (m_params.fontWeight)
        style.fontWeight = *m_params.fontWeight;
    if (m_params.contentPadding)
        style.contentPadding = *m_params.contentPadding;
    // Borders go on last, over the default style and the optional overrides; an unset option
    // leaves the default value in place.
    m_params.borders.applyTo(style);
    m_field->setFieldStyle(style);
    if (m_params.controller)
        m_field->setController(m_params.controller);
    else
        m_field->setInitialText(m_params.initialText);
    m_field->setHintText(m_params.hintText);
    m_field->setLabelText(m_params.labelText);
    m_field->setFieldEnabled(m_params.enabled);
    m_field->setValidator(m_params.validator);
    m_field->setDisabledTooltip(QString());
    // isDigit also accepts digits of other scripts, so the limit of 128 narrows it to 0-9: "+49
    // (0)30" becomes "49030".
    m_field->setInputFormatters({[](const QString &text) {
                                     QString digits;
                                     for (const QChar c : text) {
                                         if (c.isDigit() && c.unicode() < 128)
                                             digits.append(c);
                                     }
                                     return digits;
                                 },
                                 [](const QString &text) {
                                     QString t = text;
                                     t.remove(QLatin1Char(' '));
                                     return t;
                                 }});
    connect(m_field, &VDTextFieldBase::changed, this, [this](const QString &text) {
        if (m_params.onChanged)
            m_params.onChanged(text);
    });
    // Connects to the controller the field holds now, so this has to follow setController;
    // otherwise changes in the caller's controller would not reach the prefix.
    connect(m_field->controller(), &VDTextController::textChanged, this, [this] { rebuildLeading(); });
    m_field->input()->installEventFilter(this);
    connect(m_field, &VDTextFieldBase::inputFocusChanged, this, [this](bool hasFocus) {
        // Scrolling waits for the next pass of the event loop, and the timer is dropped if the
        // field is destroyed first.
        if (hasFocus && m_params.scrollAlignment != -1)
            QTimer::singleShot(0, this, &PhonecodeTextfield::scrollIntoView);
    });
    m_veil->hide();

    // The notifier must be kept as a member, because its destruction ends the observation. It
    // reports later changes only, hence the direct rebuildLeading call at the end of the
    // constructor.
    m_codeNotifier = m_params.phoneCode->addNotifier([this] { rebuildLeading(); });
    auto &countries = VDCountriesSource::shared();
    // Connected before ensureLoaded so that a load finishing at once is not missed.
    connect(&countries, &VDCountriesSource::settled, this, [this] { rebuildLeading(); });
    countries.ensureLoaded();
    rebuildLeading();
}

PhonecodeTextfield::~PhonecodeTextfield()
{
    delete m_suggestions; // a removed field's list only disappears
}

PhonecodeCountriesSuggestionsWidget *PhonecodeTextfield::suggestions() const
{
    return m_suggestions;
}

std::optional<CountryRemoteModel> PhonecodeTextfield::shownCountry() const
{
    // The codes are compared as exact text, so "49" does not find a country stored as "+49". This
    // is why values written to the property come from a country's own phonecode.
    const QString code = m_params.phoneCode->value();
    for (const auto &country : VDCountriesSource::shared().list()) {
        if (country.phonecode == code)
            return country;
    }
    return std::nullopt;
}

void PhonecodeTextfield::rebuildLeading()
{
    const bool numberEmpty = isEmptyNumber(m_params.controller ? m_params.controller->text() : QString());
    // The country name is part of the key because the list may arrive after the code: "+|+49|"
    // then turns into "+|+49|Germany" and the flag is built although the code stayed the same.
    const auto shown = shownCountry();
    // Rebuilt only when what it shows changes, not on every keystroke of the number.
    const QString key = QStringLiteral("%1|%2|%3")
                            .arg(numberEmpty && !m_params.enabled ? QStringLiteral("-") : QStringLiteral("+"),
                                 m_params.phoneCode->value(), shown ? shown->countryName : QString());
    if (m_leadingBuilt && key == m_leadingKey)
        return;
    m_leadingBuilt = true;
    m_leadingKey = key;
    // A disabled field without a number shows no prefix at all. Both pointers are cleared with it,
    // as showsLeadingPart and flagArea report from them.
    if (numberEmpty && !m_params.enabled) {
        m_field->setPrefix(nullptr);
        m_leading = nullptr;
        m_flagArea = nullptr;
        return;
    }
    const auto &country = shown;
    const QString code = m_params.phoneCode->value();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto *leading = new QWidget;
    auto *row = VDLayoutItems::tight(new QHBoxLayout(leading));
    row->addSpacing(m_params.flagSpacing);
    QPointer<PhonecodeTextfield> self(this);
    // The flag and arrow: a click opens the countries list.
    auto *area = new VDClickArea(
        [self] {
            // The field is the timer's context, so a pending opening is dropped when the field is
            // destroyed during the delay.
            QTimer::singleShot(openDelayMs, self.data(), [self] {
                if (self)
                    self->showCountriesSuggestions();
            });
        },
        leading);
    auto *areaRow = new QHBoxLayout(area);
    areaRow->setContentsMargins(0, AppSpacing::itemGap, 0, AppSpacing::itemGap);
    areaRow->setSpacing(0);
    VDCountryFlagViewerParams flag;
    if (country) {
        flag.countryIso2 = country->iso2;
        flag.country = country->countryName;
    }
    auto *flagViewer = new VDCountryFlagViewerWidget(flag, area);
    // Lets mouse events pass through the flag to the click area beneath it, which would otherwise
    // not see them.
    flagViewer->setAttribute(Qt::WA_TransparentForMouseEvents);
    area->setToolTip(PlainLabel::toolTip(country ? country->countryName : QString()));
    areaRow->addWidget(flagViewer);
    if (m_params.enabled) {
        auto *arrow = PlainLabel::make(styles().icons().chevronDown.glyph(), area);
        arrow->setObjectName(QStringLiteral("phonecodeArrow"));
        arrow->setFont(AppFonts::iconFont(16));
        arrow->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
        arrow->setContentsMargins(rtl ? AppSpacing::textGap : AppSpacing::cardPadding, 0, 0, 0);
        areaRow->addWidget(arrow);
        areaRow->addSpacing(AppSpacing::inlineGap);
    }
    row->addWidget(area);
    // With no code chosen, the prefix ends after the flag area, without a separator line or label.
    if (!code.isEmpty()) {
        if (m_params.enabled) {
            row->addSpacing(AppSpacing::inlineGap);
            auto *line = new QWidget(leading);
            line->setFixedSize(1, 26);
            line->setStyleSheet(
                QStringLiteral("background: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
            row->addWidget(line);
        }
        row->addSpacing(AppSpacing::itemGap);
        auto *codeLabel = PlainLabel::make(code, leading);
        codeLabel->setObjectName(QStringLiteral("phonecodeCode"));
        codeLabel->setFont(VDKitPalette::font(AppTypeScale::body, 400));
        codeLabel->setStyleSheet(QStringLiteral("color: %1;")
                                     .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.65))));
        codeLabel->setContentsMargins(m_params.phoneCodePadding);
        row->addWidget(codeLabel);
    }
    row->addSpacing(country ? AppSpacing::hairline : AppSpacing::itemGap);
    // The prefix is built without a parent and handed over only when complete.
    m_field->setPrefix(leading);
    m_leading = leading;
    m_flagArea = area;
}

void PhonecodeTextfield::showCountriesSuggestions()
{
    // One list at a time: a second click while it is open does nothing.
    if (m_suggestions)
        return;
    m_field->clearInputFocus();
    QPointer<PhonecodeTextfield> self(this);
    m_suggestions = new PhonecodeCountriesSuggestionsWidget(
        m_field,
        [self](std::optional<CountryRemoteModel> country) {
            if (self)
                self->hideCountriesSuggestions(country);
        },
        m_params.country, window());
    // The window is watched only while the list is open; hideCountriesSuggestions removes the
    // filter again.
    window()->installEventFilter(this);
    // Placed before it is shown, so that it does not first appear in the wrong spot.
    m_suggestions->place();
    m_suggestions->show();
    m_suggestions->raise();
}

void PhonecodeTextfield::hideCountriesSuggestions(const std::optional<CountryRemoteModel> &country)
{
    if (!m_suggestions)
        return;
    window()->removeEventFilter(this);
    // The list itself may be the caller, through its close callback, so it must not be destroyed
    // while its own code is still running.
    VDLayoutItems::hideThenDeleteLater(m_suggestions);
    // Cleared before the code is set, so observers of the property already find the list closed
    // and a repeated close returns early.
    m_suggestions = nullptr;
    if (country)
        m_params.phoneCode->setValue(country->phonecode); // observers hear only of a real change
    m_field->focusInput();
}

void PhonecodeTextfield::setNumber(const QString &number)
{
    // A field without a controller of the caller keeps its number: a paste only sets the code.
    if (!m_params.controller)
        return;
    m_params.controller->setText(number);
    // A pasted number is an edit of the user's like typing: the caller hears of it.
    if (m_params.onChanged)
        m_params.onChanged(number);
}

void PhonecodeTextfield::scrollIntoView()
{
    QScrollArea *scroll = nullptr;
    // Walks up to the nearest enclosing scroll area; without one, the field stays where it is.
    for (QWidget *w = parentWidget(); w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QScrollArea *>(w);
    if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(this))
        return;
    // Measured in the content's coordinates, which are those of the scroll bar. With top 900, a
    // viewport of 600, a field 50 high and a share of 0.3, room is 550 and the bar goes to 900 -
    // 165 = 735, clamped to its range.
    const int top = mapTo(scroll->widget(), QPoint(0, 0)).y();
    const int room = scroll->viewport()->height() - height();
    QScrollBar *bar = scroll->verticalScrollBar();
    bar->setValue(std::clamp(qRound(top - m_params.scrollAlignment * room), bar->minimum(), bar->maximum()));
}

void PhonecodeTextfield::setLoading(bool loading)
{
    m_isLoading = loading;
    // The veil is in no layout, so its geometry is set by hand here and again on every resize.
    m_veil->setGeometry(rect());
    m_veil->setVisible(loading);
    if (loading)
        m_veil->raise();
}

// Runs synchronously up to the wait for the countries, then resumes from the event loop. Every
// path that turns the veil on turns it off again, unless the field is gone by then.
QCoro::Task<void> PhonecodeTextfield::handlePasteEvent()
{
    QString text = QApplication::clipboard()->text();
    text.remove(QLatin1Char(' '));
    // With a code already chosen, a text without "+" is taken whole as the number, even one
    // beginning with "00"; the code stays and no country list is needed.
    if (!m_params.phoneCode->value().isEmpty() && !text.contains(QLatin1Char('+'))) {
        setNumber(text);
        co_return;
    }
    if (m_isLoading)
        co_return; // a split is already running
    setLoading(true);
    auto &countries = VDCountriesSource::shared();
    countries.ensureLoaded();
    // An empty clipboard clears the number and leaves the code alone.
    if (text.isEmpty()) {
        setLoading(false);
        setNumber(QString());
        co_return;
    }
    QPointer<PhonecodeTextfield> self(this);
    QList<CountryRemoteModel> list;
    bool failed = false;
    try {
        list = co_await countries.countries();
    } catch (...) {
        // Only noted here, so that a failed load also passes the check below that the field still
        // exists.
        failed = true;
    }
    // The field may have been destroyed during the wait; no member may be touched before this
    // check.
    if (!self)
        co_return;
    // Without countries nothing can be split: the whole text becomes the number and the code is
    // kept.
    if (failed || list.isEmpty()) {
        setNumber(text);
        setLoading(false);
        co_return;
    }
    const PhonecodePasteSplit split = PhonecodePasteSplit::split(text, list);
    // When no country matches, the code is emptied, replacing an earlier choice. "+49301234" sets
    // "+49" here and leaves "301234" for the number.
    m_params.phoneCode->setValue(split.phoneCode.value_or(QString()));
    setNumber(split.number);
    setLoading(false);
}

bool PhonecodeTextfield::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field->input() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            // The returned task is not awaited; the coroutine carries on by itself. Returning true
            // keeps the line edit from inserting the clipboard text a second time.
            handlePasteEvent();
            return true;
        }
    }
    if (watched == window() && watched != this && event->type() == QEvent::Resize && m_suggestions) {
        // The surroundings changed: the list closes after the frame as with no choice.
        QTimer::singleShot(0, this, [this] { hideCountriesSuggestions(m_params.country); });
    }
    return QWidget::eventFilter(watched, event);
}

void PhonecodeTextfield::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
}
