/*
 * Builds the card that describes an existing customer account. buildCustomerValidationTooltip()
 * chooses between a real card and an empty placeholder; the constructor then stacks the optional
 * message, a heading and a table filled from accountRows(), and adds an edit button if
 * showsEditButton() allows it. The text sits in a VDSelectionArea, with the button beside it
 * rather than inside. Everything is built once from the arguments, so a changed customer needs a
 * new card.
 */
#include "customer_validation_card.h"

#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "data/models/local/login_profile_local_model.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "functions/status_colors.h"
#include "functions/utils_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/table/vd_table_cell_widget.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/custom/vd_selection_area.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kMaxWidth = 460;
constexpr int kRadius = 12;
constexpr int kEditIconSize = 20;
// Room around the card for its shadow.
constexpr int kShadowRoom = 8;

QString dash()
{
    return QString::fromUtf8(UtilsTexts::enDash);
}

// Trimmed; "–" when absent or, with `blankCounts`, blank.
QString shown(const std::optional<QString> &value, bool blankCounts)
{
    if (!value)
        return dash();
    const QString trimmed = value->trimmed();
    return blankCounts && trimmed.isEmpty() ? dash() : trimmed;
}

// The font gets three quarters of the pixel size, so 16 becomes 12 and 12 becomes 9. A letter
// spacing of 0 leaves the font's own spacing alone.
QLabel *styledLabel(const QString &text, const QColor &color, qreal pixelSize, int weight, qreal letterSpacing,
                    QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setWordWrap(true);
    QFont font = AppFonts::uiFont(pixelSize * 0.75, weight);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::toCss(color)));
    return label;
}

// A table cell's text on one line, so that its column is as wide as the whole text.
QLabel *plainCell(const QString &text)
{
    auto *label = PlainLabel::make(text);
    // Mouse events pass through the label to the widgets beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

CustomerValidationCard::Rows CustomerValidationCard::accountRows(const CustomerRemoteModel &customer)
{
    // The second address stands in only when the first is absent. A first address that is present
    // but blank is still the one used, and shows as a dash.
    const std::optional<QString> email = customer.email ? customer.email : customer.email2;
    // The flag decides how blank text appears: a company name of spaces becomes a dash, whereas a
    // country of spaces becomes an empty cell. An absent value is a dash in either case.
    return {
        {Tr::constantCompanyName(), shown(customer.companyName, true)},
        {Tr::constantEmail(), shown(email, true)},
        {Tr::constantContactPerson(), shown(customer.contactPerson, true)},
        {QString::fromUtf8(UtilsTexts::accountManager), shown(customer.amName, false)},
        {QString::fromUtf8(UtilsTexts::whatsApp), shown(customer.whatsapp, false)},
        {Tr::constantCountry(), shown(customer.country, false)},
    };
}

bool CustomerValidationCard::showsEditButton(const CustomerRemoteModel &customer, const LoginProfileLocalModel *profile)
{
    // The id is tested first, so an account without one gets no button whatever the user's rights.
    // `profile` may be null as far as this method goes; it is passed on unchecked to
    // canEditQTCustomer().
    return customer.id && !customer.id->isEmpty() && StatusColors::canEditQTCustomer(customer.am, profile);
}

QWidget *CustomerValidationCard::buildCustomerValidationTooltip(const std::optional<CustomerRemoteModel> &customer,
                                                                const std::optional<QString> &message, bool rightToLeft,
                                                                std::function<void()> onEdit,
                                                                const LoginProfileLocalModel *profile, QWidget *parent)
{
    // Callers get a widget in either case and can place it without a null check. The placeholder
    // is fixed at zero size, and `onEdit` is dropped with it.
    if (!customer) {
        auto *nothing = new QWidget(parent);
        nothing->setFixedSize(0, 0);
        return nothing;
    }
    return new CustomerValidationCard(*customer, message, rightToLeft, std::move(onEdit), profile, parent);
}

CustomerValidationCard::CustomerValidationCard(const CustomerRemoteModel &customer,
                                               const std::optional<QString> &message, bool rightToLeft,
                                               std::function<void()> onEdit, const LoginProfileLocalModel *profile,
                                               QWidget *parent)
    : QWidget(parent)
{
    const AppColors &colors = styles().colors();
    // Set on the outer widget so that the children inherit it; the table's alignment and the edit
    // button's corner both follow from this direction.
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *outer = new QVBoxLayout(this);
    // The margin belongs to the outer widget because the shadow is drawn outside the frame's own
    // rectangle.
    outer->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("customerValidationCard"));
    m_card->setMaximumWidth(kMaxWidth);
    // The object name in the selector confines the background and rounding to this frame. A bare
    // rule would also reach the labels and the other child widgets.
    m_card->setStyleSheet(QStringLiteral("#customerValidationCard { background: %1; border-radius: %2px; }")
                              .arg(AppColors::toCss(colors.backgroundColor))
                              .arg(kRadius));
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    // A blur of 8 spread by 1.5.
    shadow->setBlurRadius(8 + 2 * 1.5);
    shadow->setOffset(0, 2.5);
    shadow->setColor(AppColors::withOpacity(colors.textColor, 0.3));
    m_card->setGraphicsEffect(shadow);
    outer->addWidget(m_card);

    // Created without a parent; the VDSelectionArea further down receives it once it is filled.
    auto *content = new QWidget;
    auto *column = VDLayoutItems::tight(new QVBoxLayout(content));
    // Without a message neither the label nor its gap is added, and messageLabel() stays null.
    if (message) {
        m_message = styledLabel(*message, colors.errorColor, 16, 500, 0.5, content);
        column->addWidget(m_message);
        column->addSpacing(AppSpacing::gap);
    }
    column->addWidget(
        styledLabel(QString::fromUtf8(UtilsTexts::existingAccountDetails), colors.mutedTextColor, 12, 400, 0, content));
    column->addSpacing(AppSpacing::inlineGap);

    VDTableCellWidget::Options cellOptions;
    // Cells are not centred, so labels and values line up along their column's edge.
    cellOptions.center = false;
    QList<VDTableRowEntity> rows;
    for (const auto &[label, value] : accountRows(customer)) {
        VDTableRowEntity row;
        row.key = label;
        row.cells = {new VDTableCellWidget(false, plainCell(label), cellOptions),
                     new VDTableCellWidget(false, plainCell(value), cellOptions)};
        rows.append(row);
    }
    VDTableWidget::Options options;
    VDTableTextStyle text;
    text.color = colors.textColor;
    text.size = 13;
    options.valueTextStyle = text;
    VDTableBorder noLines = VDTableBorder::none();
    noLines.radius = 4;
    options.border = noLines;
    options.borderRadius = 4;
    // Columns are sized by their content, which is why plainCell() leaves word wrap off: a
    // wrapping label could report a narrower width than its text.
    options.defaultColumnWidth = VDTableColumnWidth::content();
    options.defaultVerticalAlignment = VDTableVerticalAlignment::middle;
    options.cellPadding = QMargins(8, 6, 8, 6);
    m_table = new VDTableWidget(rows, options, content);
    column->addWidget(m_table, 0, Qt::AlignLeft); // the start side, mirrored right to left

    auto *cardLayout = new QHBoxLayout(m_card);
    cardLayout->setContentsMargins(AppSpacing::sectionGap, AppSpacing::groupGap, AppSpacing::sectionGap,
                                   AppSpacing::groupGap);
    cardLayout->setSpacing(AppSpacing::inlineGap);
    // The stretch of 1 gives spare width to the text, while the edit button, added with 0, keeps
    // its own size.
    cardLayout->addWidget(new VDSelectionArea(content, m_card), 1);

    // When editing is not allowed the button is not created at all, so editButton() returns null
    // and callers must check it.
    if (showsEditButton(customer, profile)) {
        m_edit = new QToolButton(m_card);
        m_edit->setObjectName(QStringLiteral("customerValidationEdit"));
        m_edit->setAutoRaise(true);
        m_edit->setCursor(Qt::PointingHandCursor);
        // The button can be reached with Tab, but clicking it does not take the focus from the
        // field that has it.
        m_edit->setFocusPolicy(Qt::TabFocus);
        m_edit->setIcon(styles().icons().edit.icon(kEditIconSize, colors.mutedTextColor));
        m_edit->setIconSize(QSize(kEditIconSize, kEditIconSize));
        m_edit->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        // The callback is moved into the lambda, so `onEdit` must not be used after this line. An
        // empty callback is allowed: the button still shows, and a click does nothing.
        connect(m_edit, &QToolButton::clicked, this, [onEdit = std::move(onEdit)] {
            if (onEdit)
                onEdit();
        });
        // The layout mirrors right to left, which puts the button in the top-left corner.
        cardLayout->addWidget(m_edit, 0, Qt::AlignTop);
    }
}
