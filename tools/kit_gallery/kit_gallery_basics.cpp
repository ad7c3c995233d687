// Gallery pages of the text buttons, the two text fields and the pop-up menu, each in its
// states (rest, hover, focus, disabled, error).
#include "kit_gallery_pages.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/textfields/vd_custom_textfield.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Each builder in this file starts from this widget and adds its layout or children to it. It has
// no parent, so whoever receives the finished page owns it.
QWidget *page(QSize size)
{
    auto *w = new QWidget;
    w->resize(size);
    // Qt fills a plain child widget with its Window colour only when this flag is set, so the
    // kit's background also shows when the page sits inside another widget.
    w->setAutoFillBackground(true);
    // palette() gives a read-only reference, so the colour is changed in a copy and the copy is
    // set back.
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, styles().colors().backgroundColor);
    w->setPalette(palette);
    return w;
}

// The label has no parent until a grid takes it in. Its grey is fixed here and does not follow the
// colours in styles().
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color: #9B9BAF; font-size: 11px;"));
    return label;
}

// The pointer resting on a button, for the picture.
void hover(QWidget *w)
{
    // The event carries the same point in widget, window and screen coordinates. sendEvent
    // delivers it at once and does not take ownership, so it can live on the stack. The real
    // pointer does not move, and no leave event is sent to undo the state.
    QEnterEvent enter(QPointF(4, 4), w->mapTo(w->window(), QPointF(4, 4)), w->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(w, &enter);
}

// Row 0 holds the state captions and column 0 the kind names, so the button for r and c sits at
// row r + 1, column c + 1. The builder only lays the buttons out; stageButtons adds the hover and
// the focus afterwards.
QWidget *buttonsPage()
{
    QWidget *w = page({760, 330});
    auto *grid = new QGridLayout(w);
    grid->setHorizontalSpacing(18);
    // The order matters: the index of a state becomes part of the button's object name.
    // stageButtons relies on 1 being hover and 2 focus, and the loop below on 3 being disabled.
    const QStringList states{kitText(QStringLiteral("rest"), QStringLiteral("عادي")),
                             kitText(QStringLiteral("hover"), QStringLiteral("تمرير")),
                             kitText(QStringLiteral("focus"), QStringLiteral("تركيز")),
                             kitText(QStringLiteral("disabled"), QStringLiteral("معطل"))};
    for (int c = 0; c < states.size(); ++c)
        grid->addWidget(caption(states.at(c)), 0, c + 1);
    const QString names[] = {QStringLiteral("primary"), QStringLiteral("secondary"), QStringLiteral("tertiary")};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(caption(names[r]), r + 1, 0);
        for (int c = 0; c < states.size(); ++c) {
            // The base pointer lets the three kinds share the handler, name and placement code
            // below.
            VDTextButton *b = nullptr;
            const QString label = kitText(QStringLiteral("Retry"), QStringLiteral("إعادة المحاولة"));
            if (r == 0)
                b = new VDPrimaryTextButton(label);
            else if (r == 1)
                b = new VDSecondaryTextButton(kitText(QStringLiteral("Cancel"), QStringLiteral("إلغاء")));
            else
                b = new VDTertiaryTextButton(
                    kitText(QStringLiteral("Forgot password?"), QStringLiteral("نسيت كلمة المرور؟")));
            // The disabled column is set apart only by having no press handler. The other columns
            // get an empty one, which does nothing when pressed.
            if (c != 3)
                b->setOnPressed([] {});
            // Kind first, then state: r = 0, c = 2 gives button_0_2, the primary button of the
            // focus column. stageButtons looks the buttons up by these names, so both places must
            // change together.
            b->setObjectName(QStringLiteral("button_%1_%2").arg(r).arg(c));
            // The alignment keeps a button at its own width instead of filling the cell, and puts
            // it on the right of the cell in a right-to-left layout.
            grid->addWidget(b, r + 1, c + 1, Qt::AlignLeading);
        }
    }
    // Split buttons: an outlined filter button with a red end segment, and a filled one.
    grid->addWidget(caption(QStringLiteral("split")), 4, 0);
    auto *filter = new VDSecondaryTextButton(kitText(QStringLiteral("Status: Open"), QStringLiteral("الحالة: مفتوح")));
    filter->setOnPressed([] {});
    auto *clear = new VDPrimaryTextButton(QStringLiteral("✕"));
    clear->setType(VDPrimaryButtonTypeEnum::secondary);
    // Starting from the defaults means that only the background differs from an ordinary primary
    // button.
    VDPrimaryTextButtonStyle red = VDPrimaryTextButtonStyle::defaults();
    red.background = styles().colors().errorColor;
    clear->setStyle(red);
    clear->setPadding(QMargins(10, 4, 10, 4));
    clear->setOnPressed([] {});
    // The end segment is handed to the filter button and is not added to the grid itself; only the
    // outer button takes a cell.
    filter->setTrailing(clear);
    // The two split buttons span two state columns each, 1 and 2 here and 3 and 4 for Save, so
    // their width need not fit into a single column.
    grid->addWidget(filter, 4, 1, 1, 2, Qt::AlignLeading);
    auto *save = new VDPrimaryTextButton(kitText(QStringLiteral("Save"), QStringLiteral("حفظ")));
    save->setOnPressed([] {});
    auto *more = new VDPrimaryTextButton(QStringLiteral("▾"));
    more->setType(VDPrimaryButtonTypeEnum::secondary);
    more->setPadding(QMargins(10, 4, 10, 4));
    more->setOnPressed([] {});
    save->setTrailing(more);
    grid->addWidget(save, 4, 3, 1, 2, Qt::AlignLeading);
    // A red outlined button and one with an icon.
    auto *remove = new VDSecondaryTextButton(kitText(QStringLiteral("Remove"), QStringLiteral("إزالة")));
    VDSecondaryTextButtonStyle danger = VDSecondaryTextButtonStyle::defaults();
    danger.foreground = styles().colors().errorColor;
    remove->setStyle(danger);
    remove->setOnPressed([] {});
    grid->addWidget(remove, 5, 1, Qt::AlignLeading);
    auto *download = new VDPrimaryTextButton(kitText(QStringLiteral("Download"), QStringLiteral("تنزيل")));
    download->setIconGlyph(styles().icons().download.glyph());
    download->setOnPressed([] {});
    grid->addWidget(download, 5, 2, Qt::AlignLeading);
    // Row 6 and column 5 are empty, one past the last used row and column. They take all the spare
    // space and so keep the buttons packed at the top and the leading side.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(5, 1);
    return w;
}

// Works on the widget made by buttonsPage. It hovers the three buttons of column 1, then focuses
// one button of column 2; the secondary and tertiary buttons in the focus column therefore stay at
// rest.
void stageButtons(QWidget *w)
{
    for (int r = 0; r < 3; ++r) {
        hover(w->findChild<QWidget *>(QStringLiteral("button_%1_1").arg(r)));
    }
    // One focus at a time: the primary one shows its focus tint.
    w->findChild<QWidget *>(QStringLiteral("button_0_2"))->setFocus(Qt::TabFocusReason);
}

// A validator for the error rows: a returned text is the message to show, and nullopt means the
// input is valid. Only an empty string fails, so a single space passes.
std::optional<QString> required(const QString &text)
{
    if (text.isEmpty())
        return kitText(QStringLiteral("This field is required"), QStringLiteral("هذا الحقل مطلوب"));
    return std::nullopt;
}

// Field cannot be deduced from the arguments, so each call names it: textfields::VDTextField or
// custom::VDTextField, two classes of the same name in different namespaces. The pointer is
// returned so that a caller can go on to set the text, validator or enabled state.
template<class Field>
Field *fieldRow(QGridLayout *grid, int row, int column, const QString &label, const QString &name)
{
    auto *f = new Field(1);
    f->setLabelText(label);
    f->setObjectName(name);
    // The grid is already installed on the page, so adding the field makes it a child of the page.
    // That is what lets stageTextFields find it by name.
    grid->addWidget(f, row, column);
    return f;
}

// Column 1 shows the fields of the textfields namespace and column 2 those of custom, with one
// state per row. The error and focus looks are not set here; they appear once stageTextFields has
// moved the focus.
QWidget *textFieldsPage()
{
    QWidget *w = page({760, 460});
    auto *grid = new QGridLayout(w);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);
    grid->addWidget(caption(QStringLiteral("base")), 0, 1);
    grid->addWidget(caption(QStringLiteral("custom")), 0, 2);
    const QStringList states{QStringLiteral("empty"), QStringLiteral("text"),     QStringLiteral("focus"),
                             QStringLiteral("error"), QStringLiteral("disabled"), QStringLiteral("more")};
    // The captions land on row r + 1, while the fields below give their rows by hand. "error" is
    // index 3, so it labels row 4, where the fields with a validator are.
    for (int r = 0; r < states.size(); ++r)
        grid->addWidget(caption(states.at(r)), r + 1, 0);
    const QString customer = kitText(QStringLiteral("Customer"), QStringLiteral("العميل"));
    const QString email = kitText(QStringLiteral("E-mail"), QStringLiteral("البريد الإلكتروني"));

    fieldRow<textfields::VDTextField>(grid, 1, 1, customer, QStringLiteral("baseEmpty"));
    auto *baseText = fieldRow<textfields::VDTextField>(grid, 2, 1, customer, QStringLiteral("baseText"));
    baseText->setShowClearButton(true);
    baseText->setText(QStringLiteral("Acme Trading"));
    fieldRow<textfields::VDTextField>(grid, 3, 1, customer, QStringLiteral("baseFocus"))
        ->setText(QStringLiteral("Acme"));
    // The field is left empty on purpose, so that required returns its message when the field is
    // checked.
    fieldRow<textfields::VDTextField>(grid, 4, 1, customer, QStringLiteral("baseError"))->setValidator(required);
    auto *baseDisabled = fieldRow<textfields::VDTextField>(grid, 5, 1, customer, QStringLiteral("baseDisabled"));
    baseDisabled->setText(QStringLiteral("Acme Trading"));
    baseDisabled->setFieldEnabled(false);
    // Built without fieldRow because it takes another constructor argument and a hint in place of
    // a label. It needs no object name, as the stage does not touch it.
    auto *notes = new textfields::VDTextField(std::optional<int>(3));
    notes->setHintText(kitText(QStringLiteral("Notes"), QStringLiteral("ملاحظات")));
    notes->setMaxLength(120);
    grid->addWidget(notes, 6, 1);

    fieldRow<custom::VDTextField>(grid, 1, 2, email, QStringLiteral("customEmpty"));
    fieldRow<custom::VDTextField>(grid, 2, 2, email, QStringLiteral("customText"))
        ->setText(QStringLiteral("partner@demo.vantorix.test"));
    fieldRow<custom::VDTextField>(grid, 3, 2, email, QStringLiteral("customFocus"))
        ->setText(QStringLiteral("partner@"));
    fieldRow<custom::VDTextField>(grid, 4, 2, email, QStringLiteral("customError"))->setValidator(required);
    auto *customDisabled = fieldRow<custom::VDTextField>(grid, 5, 2, email, QStringLiteral("customDisabled"));
    customDisabled->setFieldEnabled(false);
    auto *password = new custom::VDTextField;
    password->setHintText(kitText(QStringLiteral("Password"), QStringLiteral("كلمة المرور")));
    password->setObscureText(true);
    password->setText(QStringLiteral("Partner#2025"));
    auto *lock = new QLabel(styles().icons().lock.glyph());
    // The lock is a character of the icon font, so the label must use that font for the glyph to
    // appear as a lock.
    lock->setFont(AppFonts::iconFont(20));
    password->setPrefix(custom::buildVDTextFieldPrefixIcon(lock, 12, 28));
    grid->addWidget(password, 6, 2);
    // The two field columns share the spare width equally while the caption column keeps its own.
    // The empty row 7 takes the spare height.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    return w;
}

void stageTextFields(QWidget *w)
{
    // Leaving the required fields empty shows their error; then the focused fields take focus.
    for (const char *name : {"baseError", "customError"}) {
        // Both kinds of field are found through their common base, so one loop serves the two
        // namespaces.
        auto *f = w->findChild<VDTextFieldBase *>(QString::fromLatin1(name));
        // A field must have the focus before it can lose it, so both calls are needed, in this
        // order.
        f->focusInput();
        f->clearInputFocus();
    }
    // One focus at a time: the base field shows its focused outline.
    w->findChild<VDTextFieldBase *>(QStringLiteral("baseFocus"))->focusInput();
}

// Shared by menuPage and clickMenuPage. The order of the entries is part of the contract with
// their stages: one counts key presses down to Export and the other names Export by its index.
VDDropDownEntries menuEntries()
{
    const AppIcons &icons = styles().icons();
    VDDropDownTileDataEntity copy, edit, locked, exportAs, pdf, sheet, share, mail, remove;
    copy.title = kitText(QStringLiteral("Copy"), QStringLiteral("نسخ"));
    copy.iconGlyph = icons.copy.glyph();
    copy.shortcut = QKeyCombination(Qt::CTRL, Qt::Key_C);
    copy.onTap = [](const QVariant &) {};
    edit.title = kitText(QStringLiteral("Edit"), QStringLiteral("تعديل"));
    edit.iconGlyph = icons.edit.glyph();
    edit.shortcut = QKeyCombination(Qt::CTRL, Qt::Key_E);
    edit.onTap = [](const QVariant &) {};
    // This entry gets neither an onTap nor sub-items, which makes it the disabled row that the
    // Down key skips in stageMenu.
    locked.title = kitText(QStringLiteral("Lock (no access)"), QStringLiteral("قفل (بدون صلاحية)"));
    locked.iconGlyph = icons.lock.glyph();
    exportAs.title = kitText(QStringLiteral("Export"), QStringLiteral("تصدير"));
    exportAs.iconGlyph = icons.download.glyph();
    exportAs.onTap = [](const QVariant &) {};
    pdf.title = QStringLiteral("PDF");
    pdf.shortcut = QKeyCombination(Qt::CTRL | Qt::ALT, Qt::Key_P);
    pdf.onTap = [](const QVariant &) {};
    sheet.title = kitText(QStringLiteral("Spreadsheet"), QStringLiteral("جدول بيانات"));
    sheet.shortcut = QKeyCombination(Qt::CTRL | Qt::ALT, Qt::Key_E);
    sheet.onTap = [](const QVariant &) {};
    share.title = kitText(QStringLiteral("Share"), QStringLiteral("مشاركة"));
    mail.title = kitText(QStringLiteral("E-mail"), QStringLiteral("البريد الإلكتروني"));
    mail.onTap = [](const QVariant &) {};
    // The menu is built from the inside out. The braces copy mail into share, and the next line
    // copies share into exportAs, so a field set on either of them later would not reach the menu.
    share.items = {mail};
    exportAs.items = {pdf, sheet, VDDropDownSeparatorEntity(), share};
    remove.title = kitText(QStringLiteral("Remove"), QStringLiteral("إزالة"));
    remove.iconGlyph = icons.deleteIcon.glyph();
    remove.foregroundColor = styles().colors().errorColor;
    remove.hoverColor = styles().colors().errorColor;
    remove.onTap = [](const QVariant &) {};
    // The entry holds a function instead of a finished label. Each call makes a new label owned by
    // the parent it is given, so the entries can be copied and shown in more than one menu.
    const VDDropDownCustomWidgetEntity heading([](QWidget *parent) {
        auto *l = new QLabel(kitText(QStringLiteral("Quote Q-1001"), QStringLiteral("عرض السعر Q-1001")), parent);
        l->setContentsMargins(8, 4, 8, 4);
        l->setStyleSheet(QStringLiteral("color: #9B9BAF;"));
        return l;
    });
    // Counting from 0, Export is entry 5 here; it becomes 4 when clickMenuPage drops the heading.
    return {heading, copy, edit, locked, VDDropDownSeparatorEntity(), exportAs, remove};
}

// An anchor whose menu the stage opens (with the Export sub-menu entered by the keyboard).
QWidget *menuPage()
{
    QWidget *w = page({760, 420});
    auto *controller = new VDDropDownController(w);
    auto *anchor = new VDSecondaryTextButton(kitText(QStringLiteral("Actions"), QStringLiteral("إجراءات")));
    // Pressing the button asks the controller to show the menu, and the same controller is given
    // to the drop-down below, which ties the two together. The pointers are captured by value
    // because the handler outlives this function.
    anchor->setOnPressed([controller, anchor] { controller->show(anchor); });
    auto *menu = new VDDropdownWidget(anchor, w);
    menu->setObjectName(QStringLiteral("menu"));
    menu->setController(controller);
    menu->setEntries(menuEntries());
    // The page has no layout, so position and size are set by hand. On the 760 wide page the
    // button starts at x = 40, or at 600 in a right-to-left layout, which places it near the
    // leading edge in both.
    menu->move(QApplication::layoutDirection() == Qt::RightToLeft ? 600 : 40, 30);
    menu->resize(menu->sizeHint());
    return w;
}

void stageMenu(QWidget *w)
{
    auto *menu = w->findChild<VDDropdownWidget *>(QStringLiteral("menu"));
    menu->open();
    // Lets the events queued by open() run before the box is fetched and sent keys.
    QApplication::processEvents();
    VDDropDownMenuBox *box = menu->menuLayer()->box();
    // Down to Export (Copy, Edit, Export: the disabled row is skipped), then into its sub-menu.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    // Sub-menus open towards the end of the reading direction, so the key that enters one is Left
    // in a right-to-left layout and Right otherwise. It goes to whichever widget holds the focus
    // by now.
    QTest::keyClick(QApplication::focusWidget(),
                    QApplication::layoutDirection() == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right);
}

// A right-click menu near the bottom-right corner ends at the click and opens its sub-menus
// towards the start.
QWidget *clickMenuPage()
{
    QWidget *w = page({560, 360});
    auto *row = new QLabel(kitText(QStringLiteral("Right-click this row"), QStringLiteral("انقر بزر الفأرة الأيمن")));
    auto *menu = new VDDropdownWidget(row, w);
    menu->setObjectName(QStringLiteral("rowMenu"));
    // mid(1) leaves out the heading, so every index drops by one: Copy is 0, Edit 1, the locked
    // row 2, the separator 3 and Export 4, the number stageClickMenu uses.
    menu->setEntries(menuEntries().mid(1));
    // The row ends at x = 540 of 560 and y = 348 of 360. With only 20 pixels to the right and 12
    // below, a menu cannot open in the usual direction from a click near its end.
    menu->setGeometry(200, 320, 340, 28);
    return w;
}

void stageClickMenu(QWidget *w)
{
    auto *menu = w->findChild<VDDropdownWidget *>(QStringLiteral("rowMenu"));
    // With a width of 340 the press lands at x = 330, and y = 14 is half the row's height of 28.
    // The event goes to the child, the label itself.
    QTest::mousePress(menu->child(), Qt::RightButton, Qt::NoModifier, QPoint(menu->width() - 10, 14));
    QApplication::processEvents();
    // The pointer on Export opens its sub-menu without taking the keyboard.
    menu->menuLayer()->box()->setFocusedIndex(std::make_pair(true, 4));
}

// A menu taller than its window: clamped to the window, it scrolls.
QWidget *tallMenuPage()
{
    QWidget *w = page({420, 300});
    auto *anchor = new VDSecondaryTextButton(kitText(QStringLiteral("Columns"), QStringLiteral("الأعمدة")));
    auto *menu = new VDDropdownWidget(anchor, w);
    menu->setObjectName(QStringLiteral("tall"));
    VDDropDownEntries entries;
    // The anchor's top is at y = 120 in a window 300 high, leaving at most 180 pixels below.
    // Twenty-four rows would have to be 7.5 pixels high to fit there, so the list has to scroll.
    for (int i = 1; i <= 24; ++i) {
        VDDropDownTileDataEntity e;
        // The translated pattern is chosen first and the number filled in afterwards, so each
        // language can place %1 where it needs it.
        e.title = kitText(QStringLiteral("Column %1"), QStringLiteral("العمود %1")).arg(i);
        e.onTap = [](const QVariant &) {};
        entries << e;
    }
    menu->setEntries(entries);
    menu->move(20, 120);
    menu->resize(menu->sizeHint());
    return w;
}

// Opens the menu and presses Down 14 times. The first press lands on the first row, as in
// stageMenu, and no row is disabled, so the walk ends on Column 14 of 24.
void stageTallMenu(QWidget *w)
{
    auto *menu = w->findChild<VDDropdownWidget *>(QStringLiteral("tall"));
    menu->open();
    QApplication::processEvents();
    // Walk past the visible rows: the list scrolls with the focus.
    for (int i = 0; i < 14; ++i)
        QTest::keyClick(menu->menuLayer()->box(), Qt::Key_Down);
}

// These constants are constructed at program start, and each hands over a page name, its builder
// and its stage without calling either function. A stage must run on the widget from its own
// builder, because it finds its targets by the object names set there.
const KitGalleryRegistration buttons({QStringLiteral("buttons"), buttonsPage, stageButtons});
const KitGalleryRegistration textFields({QStringLiteral("text_fields"), textFieldsPage, stageTextFields});
const KitGalleryRegistration menu({QStringLiteral("drop_down_menu"), menuPage, stageMenu});
const KitGalleryRegistration clickMenu({QStringLiteral("drop_down_menu_click"), clickMenuPage, stageClickMenu});
const KitGalleryRegistration tallMenu({QStringLiteral("drop_down_menu_tall"), tallMenuPage, stageTallMenu});

} // namespace
