/*
 * Seeds a search box from the filter state that the whole section shares, then writes edits back
 * to it. The state is read once, while the widget is built, and nothing here listens for later
 * changes to it. Focus travels both ways: the page's signal pulls it into the box, and losing it
 * returns it to the page's focus scope.
 */
#include "my_order_matrix_search_field_widget.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "my_order_matrix_filters_button.h"

#include "constants/app_styles.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/root_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

FiltersController &myOrderMatrixFilterState()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::myOrderMatrix));
}

} // namespace

MyOrderMatrixSearchFieldWidget::MyOrderMatrixSearchFieldWidget(QWidget *focusScope, QBindable<bool> focusSignal,
                                                               QWidget *parent)
    : QWidget(parent), m_focusScope(focusScope)
{
    setObjectName(QStringLiteral("MyOrderMatrixSearchFieldWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_field = new textfields::VDTextField(1, this);
    m_field->setObjectName(QStringLiteral("myOrderMatrixSearchField"));
    m_field->setHintText(Tr::textFieldHintTextSearch() + QLatin1Char(' ') + Tr::constantMyOrderMatrix());
    m_field->setShowClearButton(true);
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    m_field->setFixedSize(style.searchField);
    VDTextFieldStyle look = m_field->fieldStyle();
    look.enabledBorder = {styles().colors().mutedTextColor, 0.5};
    look.focusedBorder = {styles().colors().accentColor, 2};
    look.errorBorder = {styles().colors().errorColor, 0.5};
    m_field->setFieldStyle(look);
    m_field->setToolTip(
        PlainLabel::toolTip(styles().shortcuts().generateShortcut(QStringLiteral("k"), false, true, false)));
    auto *icon = PlainLabel::make();
    icon->setPixmap(
        styles().icons().search.pixmap(style.searchIcon, styles().colors().mutedTextColor, devicePixelRatioF()));
    m_field->setPrefix(textfields::VDTextField::paddedAffix(icon, style.searchIconStart, style.searchIconEnd));
    m_filters = new MyOrderMatrixFiltersButton;
    m_field->setSuffix(
        textfields::VDTextField::paddedAffix(m_filters, style.searchActionsStart, style.searchActionsEnd));
    row->addWidget(m_field);

    // The stored text is put in before the signals are connected, so restoring an earlier search
    // does not write it back as a new edit.
    FiltersController &state = myOrderMatrixFilterState();
    m_field->setText(state.searchText().value_or(QString()));
    connect(m_field, &textfields::VDTextField::changed, this,
            [](const QString &text) { myOrderMatrixFilterState().setSearchText(text.trimmed()); });
    connect(m_field, &textfields::VDTextField::cleared, this,
            [] { myOrderMatrixFilterState().setSearchText(std::nullopt); });
    // The guarded pointer covers a focus scope that is destroyed before this field; losing focus
    // then does nothing.
    QPointer<QWidget> scope(m_focusScope);
    connect(m_field, &textfields::VDTextField::inputFocusChanged, this, [scope](bool focused) {
        if (!focused && scope)
            scope->setFocus();
    });
    // Any change of the signal is a request for focus; its value is not read. The notifier is kept
    // in a member because destroying it ends the subscription.
    if (focusSignal.isValid())
        m_focusNotifier = focusSignal.addNotifier([this] {
            if (!m_field->inputHasFocus())
                m_field->focusInput();
        });
    // The flag is cleared at once so that it serves a single opening. Focusing waits for the next
    // turn of the event loop, after construction has finished, and is dropped if this widget is
    // gone by then.
    if (state.fromGlobalSearch()) {
        state.setFromGlobalSearch(false);
        QTimer::singleShot(0, this, [this] { m_field->focusInput(); });
    }
}
