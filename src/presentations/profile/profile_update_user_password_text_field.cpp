/*
 * Gives the team form its password field and the confirmation beside it, each with a mark of three
 * states: none, tick or cross. Each change of the password's text runs evaluate, which stores the
 * verdicts, repaints the marks, calls the owner's callback and emits passwordChanged; the
 * confirmation listens to that signal and compares again. The rules panel is a separate widget on
 * the window that lives from focus in to focus out. It reads the verdicts kept in m_met, so it can
 * be opened or closed at any time without a new check.
 */
#include "profile_update_user_password_text_field.h"
#include "l10n/caption_word_order.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "presentations/profile/profile_style.h"
#include "functions/profile_form_rules.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The state has three values: none clears the label, true draws the tick and false the cross. Both
// callers pass none for an empty text, so an untouched field isn't marked as wrong.
void passwordMark(QLabel *mark, const std::optional<bool> &state)
{
    if (!state) {
        mark->clear();
        return;
    }
    const AppIcon &icon = *state ? styles().icons().tickCircle : styles().icons().closeCircle;
    mark->setPixmap(icon.pixmap(20, *state ? styles().colors().successColor : styles().colors().errorColor));
}

// A met rule: a filled circle in the success colour with a light tick; an unmet one: an empty
// muted circle.
QPixmap ruleMark(bool met, qreal ratio)
{
    const AppColors &colors = styles().colors();
    // The pixmap is sized in device pixels but drawn in logical ones. At a ratio of 2, a mark of
    // 18 gets 36 by 36 pixels, while the shapes below still use coordinates from 0 to 18.
    QPixmap pixmap(QSize(ProfileStyle::defaults().passwordRuleMark, ProfileStyle::defaults().passwordRuleMark) * ratio);
    // The ratio must be set before the painter is opened, as the painter takes its scale from the
    // pixmap.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 so that the ring isn't cut: for a mark of 18 the circle spans 1 to 17, and the
    // 1.5 wide pen reaches 0.75 beyond it, to 0.25 from the edge.
    const QRectF circle(1, 1, ProfileStyle::defaults().passwordRuleMark - 2,
                        ProfileStyle::defaults().passwordRuleMark - 2);
    if (!met) {
        painter.setPen(QPen(colors.mutedTextColor, 1.5));
        painter.drawEllipse(circle);
        return pixmap;
    }
    VDKitPainters::fillEllipse(painter, circle, colors.successColor);
    QPainterPath tick;
    // The points are fractions of the mark's size, so the tick scales with it. For 18 they are
    // about (5.0, 9.4), (7.9, 12.2) and (13.1, 6.5).
    tick.moveTo(ProfileStyle::defaults().passwordRuleMark * 0.28, ProfileStyle::defaults().passwordRuleMark * 0.52);
    tick.lineTo(ProfileStyle::defaults().passwordRuleMark * 0.44, ProfileStyle::defaults().passwordRuleMark * 0.68);
    tick.lineTo(ProfileStyle::defaults().passwordRuleMark * 0.73, ProfileStyle::defaults().passwordRuleMark * 0.36);
    painter.setPen(QPen(colors.lightTextColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return pixmap;
}

// A password field of the team form: the kit's field like the form's other fields, obscured, with
// `mark` (the tick or cross) and then the eye button inside its end.
custom::VDTextField *teamPasswordField(const QString &label, const QString &hint, QLabel *mark, QWidget *parent)
{
    auto *field = new custom::VDTextField(parent);
    field->setFieldStyle(textfields::VDTextField::defaultStyle());
    field->setLabelText(label);
    field->setHintText(hint);
    field->setObscureText(true);
    // The fixed width keeps the eye button in place when the mark is cleared or set.
    mark->setFixedWidth(ProfileStyle::defaults().passwordMarkWidth);
    // Neither this widget nor the mark has a parent yet: adding the mark to the row hands it to
    // this widget, which in turn goes into the field's suffix.
    auto *trailing = new QWidget;
    auto *row = new QHBoxLayout(trailing);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::inlineGap);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    row->addWidget(AuthFields::eyeButton(field), 0, Qt::AlignVCenter);
    field->setSuffix(textfields::VDTextField::paddedAffix(trailing, AppSpacing::inlineGap, AppSpacing::gap));
    return field;
}

} // namespace

ProfileUpdateUserPasswordTextField::ProfileUpdateUserPasswordTextField(std::function<void(bool)> onValidChanged,
                                                                       QWidget *parent)
    : QWidget(parent), m_onValidChanged(std::move(onValidChanged))
{
    setObjectName(QStringLiteral("ProfileUpdateUserPasswordTextField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_mark = PlainLabel::make();
    m_mark->setObjectName(QStringLiteral("passwordMark"));
    m_field =
        teamPasswordField(CaptionWordOrder::required(Tr::constantPassword()), Tr::constantPassword(), m_mark, this);
    m_field->setObjectName(QStringLiteral("password"));
    column->addWidget(m_field);
    connect(m_field->controller(), &VDTextController::textChanged, this, &ProfileUpdateUserPasswordTextField::evaluate);
    // The panel's life is tied to the input focus: built anew on focus in, deleted on focus out.
    connect(m_field, &custom::VDTextField::inputFocusChanged, this, [this](bool focused) {
        if (focused)
            openPanel();
        else
            closePanel();
    });
    // The widget filters its own events, so eventFilter sees its moves, resizes and hiding.
    installEventFilter(this);
    // Sets the first state. The callback is therefore called with false from inside the
    // constructor, before the caller has the new object's pointer in hand.
    evaluate();
}

ProfileUpdateUserPasswordTextField::~ProfileUpdateUserPasswordTextField()
{
    // The panel is a child of the window, not of this widget, so it would stay on screen if it
    // weren't deleted here.
    closePanel();
}

// The field in the middle of the form's visible part, so that the rules panel below it lies
// inside the form (at the bottom of a tall form it would be cut off by the form's edge).
void ProfileUpdateUserPasswordTextField::centreInForm()
{
    // Walks up to the nearest scroll area whose content holds this field. Without one nothing is
    // scrolled.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(w);
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(this))
            continue;
        const int middle = mapTo(scroll->widget(), QPoint(0, height() / 2)).y();
        QScrollBar *bar = scroll->verticalScrollBar();
        // The field's middle is put at the viewport's middle as far as the bar allows. With the
        // middle at 900, a viewport 400 high and a bar from 0 to 600, the wanted 700 becomes 600.
        bar->setValue(std::clamp(middle - scroll->viewport()->height() / 2, bar->minimum(), bar->maximum()));
        return;
    }
}

void ProfileUpdateUserPasswordTextField::openPanel()
{
    // A second focus in must not leave two panels, so an open one goes first.
    closePanel();
    // Scrolling comes before the panel is placed, so its position is taken from where the field
    // ends up.
    centreInForm();
    // Parented to the window, the panel isn't clipped to the field's own rectangle and takes no
    // room in the form's layout.
    QWidget *host = window();
    const AppColors &colors = styles().colors();
    m_panel = new QFrame(host);
    CardGround::apply(m_panel, QStringLiteral("passwordRulesPanel"), ProfileStyle::defaults().passwordRulesRadius);
    m_panel->setFixedWidth(ProfileStyle::defaults().passwordPanelWidth);
    VDShadowStyle{AppSpacing::sectionGap, AppSpacing::textGap, 0.25}.apply(m_panel);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(AppSpacing::sectionGap, AppSpacing::groupGap, AppSpacing::sectionGap,
                               AppSpacing::groupGap);
    column->setSpacing(AppSpacing::controlPadding);
    // The order must match m_met as evaluate fills it: letter, digit, special character, length.
    // The index also selects the entry of m_ruleMarks, so a fifth text needs both arrays enlarged.
    const QStringList texts{Tr::constantPasswordMustContainAtleastOneCharacter(),
                            Tr::constantPasswordMustContainAtleastOneNumber(),
                            Tr::constantPasswordMustContainAtleastOneSpecialCharacter(),
                            Tr::constantPasswordMustBeAtleast6CharactersLong()};
    for (int i = 0; i < int(texts.size()); ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppSpacing::controlPadding);
        m_ruleMarks[i] = PlainLabel::make(m_panel);
        m_ruleMarks[i]->setObjectName(QStringLiteral("passwordRuleMark%1").arg(i));
        m_ruleMarks[i]->setFixedSize(ProfileStyle::defaults().passwordRuleMark,
                                     ProfileStyle::defaults().passwordRuleMark);
        row->addWidget(m_ruleMarks[i]);
        auto *text = PlainLabel::make(texts.at(i), m_panel);
        text->setObjectName(QStringLiteral("passwordRule%1").arg(i));
        text->setWordWrap(true);
        VDKitPalette::setPixelSize(text, AppTypeScale::body);
        VDKitPalette::setTextColor(text, colors.mutedTextColor);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    // The marks show the last evaluation at once. The constructor has already run one, so m_met is
    // filled even if nothing was typed.
    paintRules();
    // No layout manages the panel, so it must size itself to its wrapped texts before it is placed
    // and shown.
    m_panel->adjustSize();
    placePanel();
    // The form scrolls under a panel that lies on its window: the panel follows the field.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QAbstractScrollArea *>(w))
            connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_panel, [this] { placePanel(); });
    m_panel->show();
    m_panel->raise();
}

void ProfileUpdateUserPasswordTextField::closePanel()
{
    // The marks are children of the panel, so their pointers are dropped before it is deleted and
    // paintRules can't reach a dead label. Deleting a null panel does nothing, and the QPointer
    // becomes null by itself. The scroll connections have the panel as their context and end with
    // it.
    m_ruleMarks.fill(nullptr);
    delete m_panel.data();
}

void ProfileUpdateUserPasswordTextField::placePanel()
{
    // Move and resize events arrive whether or not the panel is open.
    if (!m_panel)
        return;
    QWidget *host = m_panel->parentWidget();
    const QPoint topLeft = m_field->mapTo(host, QPoint(0, 0));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The offset runs inward from the field's start edge. For a field 500 wide at x 100, a panel
    // 400 wide and an offset of 10, x is 110 left to right; right to left it is 100 + 500 - 10 -
    // 400 = 190, so the panel's right edge lies 10 inside the field's.
    const QPoint offset = ProfileStyle::defaults().passwordPanelOffset;
    // Beside the field's start edge, just under its top: over what follows the field.
    const int x = rtl ? topLeft.x() + m_field->width() - offset.x() - m_panel->width() : topLeft.x() + offset.x();
    m_panel->move(x, topLeft.y() + offset.y());
}

void ProfileUpdateUserPasswordTextField::paintRules()
{
    if (!m_panel)
        return;
    const qreal ratio = m_panel->devicePixelRatioF();
    for (int i = 0; i < int(m_ruleMarks.size()); ++i)
        if (m_ruleMarks[i]) {
            m_ruleMarks[i]->setPixmap(ruleMark(m_met[i], ratio));
            m_ruleMarks[i]->setProperty("met", m_met[i]);
        }
}

bool ProfileUpdateUserPasswordTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Hide)) {
        // Hiding this widget doesn't hide a child of the window, so the panel is closed here. A
        // move or resize just places it again.
        if (event->type() == QEvent::Hide)
            closePanel();
        else
            placePanel();
    }
    return QWidget::eventFilter(watched, event);
}

void ProfileUpdateUserPasswordTextField::evaluate()
{
    // Spaces around the password don't count, so a text of spaces alone is treated as empty: no
    // verdict and no mark.
    const QString password = m_field->text().trimmed();
    const ProfileFormRules::PasswordRules rules = ProfileFormRules::passwordRules(password);
    m_valid = password.isEmpty() ? std::nullopt : std::optional<bool>(rules.allMet());
    // Must be set before paintRules, which draws from it.
    m_met = {rules.hasLetter, rules.hasDigit, rules.hasSpecial, rules.longEnough};
    paintRules();
    passwordMark(m_mark, m_valid);
    // An empty password has no mark, but the owner is told false, so it can't pass as valid.
    if (m_onValidChanged)
        m_onValidChanged(m_valid.value_or(false));
    // Sent even when the verdict is the same as before: the confirmation compares texts, and two
    // different passwords can both be valid.
    Q_EMIT passwordChanged();
}

// The password field is kept as a plain pointer and read at later evaluations, so it must not be
// null and must live as long as this widget is in use.
ProfileUpdateUserConfirmPassTextField::ProfileUpdateUserConfirmPassTextField(
    ProfileUpdateUserPasswordTextField *password, std::function<void(bool)> onMatchChanged, QWidget *parent)
    : QWidget(parent), m_password(password), m_onMatchChanged(std::move(onMatchChanged))
{
    setObjectName(QStringLiteral("ProfileUpdateUserConfirmPassTextField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_mark = PlainLabel::make();
    m_mark->setObjectName(QStringLiteral("confirmMark"));
    m_field = teamPasswordField(Tr::constantConfirmPassword(),
                                CaptionWordOrder::required(Tr::constantConfirmPassword()), m_mark, this);
    m_field->setObjectName(QStringLiteral("confirmPassword"));
    column->addWidget(m_field);
    connect(m_field->controller(), &VDTextController::textChanged, this,
            &ProfileUpdateUserConfirmPassTextField::evaluate);
    // Without this, editing the password after the confirmation would leave an outdated tick.
    connect(m_password, &ProfileUpdateUserPasswordTextField::passwordChanged, this,
            &ProfileUpdateUserConfirmPassTextField::evaluate);
    evaluate();
}

ProfileUpdateUserConfirmPassTextField::~ProfileUpdateUserConfirmPassTextField() = default;

void ProfileUpdateUserConfirmPassTextField::evaluate()
{
    // The repetition must match the password as typed: spaces count.
    const QString confirm = m_field->text();
    // An empty confirmation gives no mark, yet the callback gets false, so two empty fields don't
    // count as a match.
    m_matched = confirm.isEmpty() ? std::nullopt : std::optional<bool>(confirm == m_password->field()->text());
    passwordMark(m_mark, m_matched);
    if (m_onMatchChanged)
        m_onMatchChanged(m_matched.value_or(false));
}
