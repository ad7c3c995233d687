/*
 * Handles the entry of the four-digit code, from the key press to the check. Each digit has a
 * VDTextField and a VDTextController at the same index of m_fields and m_texts; the texts are the
 * only store of the code. An event filter on the widget and on the fields' line edits takes Ctrl+V
 * and Backspace, while other typing goes through the formatters to onFieldChanged, which moves the
 * focus. When no empty field is left to go to, the widget itself takes the focus. Verify joins the
 * texts and moves to tab 2 on a match.
 */
#include "otp_verification_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/forget_pass_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/forget_pass/forget_pass_flow_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "presentations/auth/auth_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Accepts ASCII digits only, where QChar::isDigit would also take those of other scripts. A null
// QChar fails too, which handlePasteEvent relies on for a short clipboard text.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

OtpVerificationWidget::OtpVerificationWidget(VDTextController *emailController, std::function<void(int)> goToTabIndex,
                                             QWidget *parent)
    : QWidget(parent), m_emailController(emailController), m_goToTabIndex(std::move(goToTabIndex))
{
    // focusStep parks the focus on the widget itself, so it must accept focus, and the filter on
    // itself keeps Backspace and Ctrl+V working there.
    setFocusPolicy(Qt::ClickFocus);
    installEventFilter(this);
    const auto &colors = styles().colors();
    auto *layout = VDLayoutItems::tight(new QVBoxLayout(this));

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(ForgetPassFlowWidget::buildPageTitle(Tr::constantOTPVerification()), 1);
    m_clear = new VDTertiaryTextButton(Tr::buttonClear(), this);
    m_clear->setObjectName(QStringLiteral("clear"));
    m_clear->setColor(colors.errorColor);
    m_clear->setOnPressed([this] { onClearPressed(); });
    titleRow->addWidget(m_clear);
    layout->addLayout(titleRow);
    layout->addSpacing(AppSpacing::blockGap);

    m_sentTo = PlainLabel::make(this);
    m_sentTo->setWordWrap(true);
    m_sentTo->setTextFormat(Qt::RichText);
    layout->addWidget(m_sentTo);
    layout->addSpacing(AppSpacing::pageBreak);

    auto *digits = new QWidget(this);
    digits->setLayoutDirection(Qt::LeftToRight); // a code reads left to right in every language
    auto *row = new QHBoxLayout(digits);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        auto *text = new VDTextController({}, this);
        auto *field = new custom::VDTextField(digits);
        field->setController(text);
        field->setObjectName(QStringLiteral("digit%1").arg(i + 1));
        auto style = custom::VDTextField::defaultStyle(24);
        style.filled = true;
        style.textAlign = Qt::AlignCenter;
        style.borderRadius = AuthStyle::defaults().digitRadius;
        style.contentPadding = QMargins(0, AuthStyle::defaults().digitPadding, 0, AuthStyle::defaults().digitPadding);
        field->setFieldStyle(style);
        field->setFixedWidth(AuthStyle::defaults().digitWidth);
        field->setCollapsed(true);
        // The first formatter drops everything but digits. The second answers a text of more than
        // one character with the one already held: a field with 4 stays at 4 when typing makes it
        // 47.
        field->setInputFormatters({
            [](const QString &edited) {
                QString kept;
                for (QChar c : edited)
                    if (isDigit(c))
                        kept += c;
                return kept;
            },
            [text](const QString &edited) { return edited.size() <= 1 ? edited : text->text(); },
        });
        // The inner line edit receives the keys, so the filter has to sit there and not on the
        // field around it.
        field->lineEdit()->installEventFilter(this);
        connect(field, &VDTextFieldBase::changed, this, [this, i](const QString &value) { onFieldChanged(i, value); });
        connect(text, &VDTextController::textChanged, this, [this] { refreshClear(); });
        m_fields[std::size_t(i)] = field;
        m_texts[std::size_t(i)] = text;
        row->addWidget(field);
        row->addStretch(1);
    }
    m_fields[0]->setAutofocus(true);
    layout->addWidget(digits);
    layout->addStretch(1);

    m_verify = AuthFields::addStepSubmit(
        layout, Tr::constantVerify(), [this] { onVerifyPressed(); }, this);

    // The label shows rich text, so both the sentence and the address are escaped before they go
    // in.
    const QString sentence = Tr::constantPleaseEnterThe4DigitCodeSentTo().toHtmlEscaped();
    const auto showEmail = [this, sentence] {
        // The sizes go in first: the texts put in last are never read for place markers.
        m_sentTo->setText(QStringLiteral("<span style=\"%1\">%3 </span>"
                                         "<span style=\"%2 font-weight:500;\">%4</span>.")
                              .arg(AppTypeScale::fontSizeCss(AppTypeScale::bodyLarge))
                              .arg(AppTypeScale::fontSizeCss(AppTypeScale::control))
                              .arg(sentence, m_emailController->text().trimmed().toHtmlEscaped()));
    };
    showEmail();
    // The controller belongs to the e-mail step as well, so the sentence follows each change of
    // the address.
    connect(m_emailController, &VDTextController::textChanged, this, showEmail);
    refreshClear();

    // The signal reports any window of the application, so the handle is compared with this
    // widget's own. The visibility test keeps a hidden step from taking the focus.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        if (focused && isVisible() && window()->windowHandle() == focused)
            onWindowFocus();
    });
}

void OtpVerificationWidget::stepShown()
{
    focusField(0);
}

QString OtpVerificationWidget::fieldText(int index) const
{
    return m_texts[std::size_t(index)]->text();
}

int OtpVerificationWidget::focusedField() const
{
    for (int i = 0; i < 4; ++i)
        if (m_fields[std::size_t(i)]->inputHasFocus())
            return i;
    return -1;
}

void OtpVerificationWidget::focusField(int index)
{
    m_fields[std::size_t(index)]->focusInput();
}

// Takes the focus away from the digit fields. focusedField then gives -1, which sends Backspace
// down its second path.
void OtpVerificationWidget::focusStep()
{
    setFocus(Qt::OtherFocusReason);
}

void OtpVerificationWidget::focusFirstEmptyOrStep()
{
    for (int i = 0; i < 4; ++i) {
        if (fieldText(i).isEmpty()) {
            focusField(i);
            return;
        }
    }
    focusStep();
}

void OtpVerificationWidget::refreshClear()
{
    bool any = false;
    for (int i = 0; i < 4; ++i)
        any = any || !fieldText(i).isEmpty();
    m_clear->setVisible(any);
}

void OtpVerificationWidget::onFieldChanged(int index, const QString &text)
{
    // An emptied field hands the focus back to the one before it. A filled one looks for the next
    // empty field to its right only: typing in field 1 of "1 2 _ 4" goes to field 2, and typing in
    // the last field goes to the widget even if an earlier field is empty.
    if (text.isEmpty()) {
        if (index > 0)
            focusField(index - 1);
        return;
    }
    for (int next = index + 1; next < 4; ++next) {
        if (fieldText(next).isEmpty()) {
            focusField(next);
            return;
        }
    }
    focusStep();
}

bool OtpVerificationWidget::eventFilter(QObject *watched, QEvent *event)
{
    bool ours = watched == this;
    // The filter is installed on the widget before the fields exist, so an event during
    // construction can meet null entries here.
    for (auto *field : m_fields)
        ours = ours || (field && watched == field->lineEdit());
    if (ours && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys on the number pad carry an extra modifier, which would make the exact comparisons
        // below fail.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool paste = key->key() == Qt::Key_V && mods == Qt::ControlModifier;
        const bool backspace = key->key() == Qt::Key_Backspace && mods == Qt::NoModifier;
        if (paste || backspace) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, and the
            // work is done on that second event. Returning true there keeps the line edit from
            // pasting or deleting on its own.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept(); // keep the key from application shortcuts
                return true;
            }
            if (paste)
                handlePasteEvent();
            else
                handleBackspaceDeleteEvent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OtpVerificationWidget::handlePasteEvent()
{
    // A paste does nothing unless all four fields are empty, so typed digits are not overwritten.
    for (int i = 0; i < 4; ++i)
        if (!fieldText(i).isEmpty())
            return;
    const QString pasted = QGuiApplication::clipboard()->text();
    if (pasted.isEmpty())
        return;
    // Characters keep their positions. "12" fills the first two fields and the focus goes to the
    // third; "1a23" gives 1, empty, 2, 3 and the focus goes to the gap; anything after the fourth
    // character is dropped.
    for (int i = 0; i < 4; ++i) {
        const QChar c = i < pasted.size() ? pasted.at(i) : QChar();
        m_texts[std::size_t(i)]->setText(isDigit(c) ? QString(c) : QString());
    }
    for (int i = 0; i < 4; ++i)
        m_fields[std::size_t(i)]->clearInputFocus();
    focusFirstEmptyOrStep();
}

void OtpVerificationWidget::handleBackspaceDeleteEvent()
{
    const int focused = focusedField();
    // In a filled field Backspace removes the digit. In an empty one it only steps back, leaving
    // the previous digit in place, and in an empty first field it does nothing.
    if (focused >= 0) {
        if (!fieldText(focused).isEmpty())
            m_texts[std::size_t(focused)]->clear();
        else if (focused > 0)
            focusField(focused - 1);
        return;
    }
    // With the focus on no field, the last filled one gets it and keeps its digit; the next
    // Backspace deletes it.
    for (int i = 3; i >= 1; --i) {
        if (!fieldText(i).isEmpty()) {
            focusField(i);
            return;
        }
    }
    focusField(0);
}

void OtpVerificationWidget::onWindowFocus()
{
    focusFirstEmptyOrStep();
}

void OtpVerificationWidget::onClearPressed()
{
    for (auto *text : m_texts)
        text->clear();
    // Focusing comes last, so the first field ends up with the focus even if clearing the texts
    // moved it.
    focusField(0);
}

void OtpVerificationWidget::onVerifyPressed()
{
    // The flag blocks a second call while the first still runs, including the step change; each
    // way out resets it.
    if (m_isVerifying)
        return;
    m_isVerifying = true;
    QString code;
    for (int i = 0; i < 4; ++i)
        code += fieldText(i).trimmed();
    // Handled before the comparison, so four empty fields get their own message and are never
    // compared with the controller's code.
    if (code.isEmpty()) {
        m_isVerifying = false;
        AuthFields::notifyError(Tr::constantOTPIsEmpty());
        return;
    }
    // The server hands the code to the app, which checks it here; that is how the back-end's
    // reset flow works.
    if (code == ForgetPassController::instance().otp()) {
        m_goToTabIndex(2);
        m_isVerifying = false;
        return;
    }
    m_isVerifying = false;
    AuthFields::notifyError(Tr::constantIncorrectOTP());
}
