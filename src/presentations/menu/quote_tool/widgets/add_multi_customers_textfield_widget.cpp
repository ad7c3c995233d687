/*
 * Lets the user type, paste or upload customer text and turns it into rows. The text lives in the
 * current AddMultiCustomersWidgetController's text controller, and Add hands the parsed rows to
 * that same controller, whose customersChanged signal tells the surrounding view. Add and Upload
 * are coroutines that show a loading screen while they wait. The view can be destroyed during a
 * wait, so both hold a QPointer to it and check that before touching members again. The
 * controller's tag has to be set before a view is built, since the constructor binds to the
 * current one.
 */
#include "core/app_workers.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_textfield_widget.h"

#include "constants/app_colors.h"
#include "constants/app_type_scale.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_style.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_files.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_reading.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "presentations/menu/quote_tool/widgets/customer_form_parts.h"
#include "widgets/base/app_loading_screen.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_countries_source.h"

#include <QCoroFuture>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// One picker shared by every view, held in a function-local static so it is created on first use.
// An empty function means the platform's dialog is used.
AddMultiCustomersTextfieldWidget::FilePicker &bulkFilePicker()
{
    static AddMultiCustomersTextfieldWidget::FilePicker picker;
    return picker;
}

// Clears the view's busy flag on every way out.
struct BulkPasteBusyGuard {
    // The guard can outlive the view when a coroutine resumes late, so the destructor looks at
    // this pointer before it calls set.
    QPointer<AddMultiCustomersTextfieldWidget> view;
    std::function<void(bool)> set;
    BulkPasteBusyGuard(AddMultiCustomersTextfieldWidget *v, std::function<void(bool)> s) : view(v), set(std::move(s))
    {
        set(true);
    }
    ~BulkPasteBusyGuard()
    {
        if (view)
            set(false);
    }
};
} // namespace

// Binds the field to the controller of the current tag and clears that controller's text, so
// building a second view also empties what the first one shows if both share the tag.
AddMultiCustomersTextfieldWidget::AddMultiCustomersTextfieldWidget(std::function<void()> onAdded, QWidget *parent)
    : QWidget(parent), m_onAdded(std::move(onAdded))
{
    setObjectName(QStringLiteral("bulkPasteView"));
    AddMultiCustomersWidgetController &controller = AddMultiCustomersWidgetController::instance();
    // Every new paste view starts empty.
    controller.textController()->setText(QString());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::sectionGap, 0, AppSpacing::sectionGap, AppSpacing::sectionGap);
    column->setSpacing(AppSpacing::sectionGap);
    m_field = new textfields::VDTextField(std::nullopt, this);
    m_field->setObjectName(QStringLiteral("bulkPasteField"));
    // The field edits the controller's text object rather than one of its own, so the text belongs
    // to the import and not to this widget.
    m_field->setController(controller.textController());
    m_field->setHintText(AddMultiCustomersWidgetController::getHintText());
    m_field->setShowClearButton(false);
    VDTextFieldStyle look = m_field->fieldStyle();
    look.borderRadius = AddMultiCustomersStyle::defaults().fieldRadius;
    look.hintColor = styles().colors().mutedTextColor;
    look.fontSize = AppTypeScale::control;
    look.enabledBorder.color = styles().colors().textColor;
    look.enabledBorder.width = AddMultiCustomersStyle::defaults().fieldBorder;
    look.focusedBorder.color = styles().colors().accentColor;
    look.focusedBorder.width = AddMultiCustomersStyle::defaults().fieldFocusedBorder;
    m_field->setFieldStyle(look);
    // The field keeps room for at least 18 lines, and the stretch of 1 below gives it the height
    // the button row leaves over.
    m_field->setMinLines(18);
    m_field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_field, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppSpacing::groupGap);
    QPointer<AddMultiCustomersTextfieldWidget> self(this);
    auto *upload = CustomerFormParts::taskButton(
        Tr::constantUpload(), QStringLiteral("bulkUploadButton"), this, [this] { return onUploadPressed(); },
        QStringLiteral("bulk_customers"), QStringLiteral("upload"));
    buttons->addWidget(upload);
    buttons->addStretch(1);
    auto *reset = new VDSecondaryTextButton(Tr::constantReset(), this);
    reset->setObjectName(QStringLiteral("bulkResetButton"));
    VDSecondaryTextButtonStyle resetLook = VDSecondaryTextButtonStyle::defaults();
    resetLook.foreground = styles().colors().errorColor;
    reset->setStyle(resetLook);
    // The handler goes through the QPointer, so a press delivered after the view is gone does
    // nothing.
    reset->setOnPressed([self] {
        if (self)
            self->onResetPressed();
    });
    buttons->addWidget(reset);
    auto *add = CustomerFormParts::taskButton(
        Tr::constantAdd(), QStringLiteral("bulkAddButton"), this, [this] { return onAddPressed(); },
        QStringLiteral("bulk_customers"), QStringLiteral("add"));
    add->setStyle(VDPrimaryTextButtonStyle::success());
    buttons->addWidget(add);
    column->addLayout(buttons);

    m_loading = new AppLoadingScreen(this);
    m_loading->hide();
    // Lets other parts of the import move the focus here through the controller's requestFocus(),
    // without knowing this widget.
    connect(&controller, &AddMultiCustomersWidgetController::focusRequested, this, [this] { m_field->focusInput(); });
    // Runs once control is back in the event loop, after the constructor has finished. With this
    // as context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { m_field->focusInput(); });
}

AddMultiCustomersTextfieldWidget::~AddMultiCustomersTextfieldWidget() = default;

void AddMultiCustomersTextfieldWidget::setFilePicker(FilePicker picker)
{
    bulkFilePicker() = std::move(picker);
}

// Raising the loading screen puts it above the field and buttons, its siblings in this widget.
void AddMultiCustomersTextfieldWidget::setBusy(bool busy)
{
    m_busy = busy;
    m_loading->setVisible(busy);
    if (busy)
        m_loading->raise();
}

// Clears the text alone; rows already handed to the controller stay.
void AddMultiCustomersTextfieldWidget::onResetPressed()
{
    m_field->setText(QString());
    m_field->focusInput();
}

// Reads the field, waits for the country list, parses the text and appends the rows to the
// controller. Blank text ends it before anything is shown or changed, and m_onAdded does not run.
QCoro::Task<void> AddMultiCustomersTextfieldWidget::onAddPressed()
{
    QPointer<AddMultiCustomersTextfieldWidget> self(this);
    // Taken before the wait, so the rows come from the text as it was when Add was pressed.
    const QString text = m_field->text().trimmed();
    if (text.isEmpty())
        co_return;
    QList<CountryRemoteModel> countries;
    {
        // The inner block ends the busy state as soon as the countries are there or have failed,
        // before the parsing starts.
        BulkPasteBusyGuard busy(this, [self](bool on) {
            if (self)
                self->setBusy(on);
        });
        try {
            countries = co_await VDCountriesSource::shared().countries();
        } catch (...) {
            // A failed load reads every row without a country.
            countries.clear();
        }
    }
    // The view may have been destroyed while the countries were loading.
    if (!self)
        co_return;
    QList<CustomerInfoEntity> rows;
    try {
        rows = AddMultiCustomersReading::read(text, countries);
    } catch (...) {
        // On a parsing failure nothing is appended and the field keeps its text, so the user can
        // correct it and press Add again.
        reportUnexpectedError(std::current_exception(), QStringLiteral("bulk_customers"), QStringLiteral("reading"));
        co_return;
    }
    // customersChanged is emitted inside this call, and a listener may replace this view in
    // response; that is why self is tested again before m_onAdded.
    AddMultiCustomersWidgetController::instance().appendCustomers(rows);
    if (self && self->m_onAdded)
        self->m_onAdded();
}

// Asks for a file, reads it in a worker and adds its text to the field. It creates no rows; the
// user still presses Add.
QCoro::Task<void> AddMultiCustomersTextfieldWidget::onUploadPressed()
{
    QPointer<AddMultiCustomersTextfieldWidget> self(this);
    // Held for the whole coroutine, so the loading screen covers the file choice and the reading,
    // and every co_return below clears it.
    BulkPasteBusyGuard busy(this, [self](bool on) {
        if (self)
            self->setBusy(on);
    });
    std::optional<QString> path;
    // An installed picker replaces the dialog entirely, and its nullopt means the choice was
    // cancelled.
    if (bulkFilePicker()) {
        path = bulkFilePicker()(this);
    } else {
        const QString picked = QFileDialog::getOpenFileName(
            window(), QString(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
            QStringLiteral("(*.xlsx *.txt)"));
        // The dialog returns an empty string when cancelled; path then stays unset and the upload
        // ends quietly.
        if (!picked.isEmpty())
            path = picked;
    }
    // The file dialog runs its own event loop, so the view can disappear while it is open.
    if (!self || !path)
        co_return;
    // The file is read in a worker: a large workbook keeps the window responsive.
    struct BulkUploadRead {
        // The outcome of one read: text on success, refusal for an AppException's message,
        // unexpected for anything else that was thrown.
        QString text;
        std::optional<QString> refusal;
        std::exception_ptr unexpected;
    };
    // Captures a copy of the path and nothing of the view, since it runs on another thread and may
    // finish after the view is gone.
    const auto readUpload = [file = *path] {
        BulkUploadRead result;
        try {
            result.text = AddMultiCustomersFiles::uploadedText(file);
        } catch (const AppException &failure) {
            result.refusal = failure.message();
        } catch (...) {
            // Failures travel back as values, so they are shown and reported after the wait rather
            // than in the worker.
            result.unexpected = std::current_exception();
        }
        return result;
    };
    auto reading = AppWorkers::run(readUpload);
    const BulkUploadRead read = co_await reading;
    if (!self)
        co_return;
    // A refusal carries a message meant for the user, so it is shown as it is and not reported as
    // an unexpected error.
    if (read.refusal) {
        CustomerFormParts::notify(NotificationType::error, *read.refusal);
        co_return;
    }
    if (read.unexpected) {
        reportUnexpectedError(read.unexpected, QStringLiteral("bulk_customers"), QStringLiteral("upload"));
        CustomerFormParts::notify(NotificationType::error, Tr::messageBannerSomethingWentWrong());
        co_return;
    }
    const QString added = read.text;
    // "A" in the field and "B" from the file give "A", a blank line and "B". With an empty field
    // the trim removes the leading breaks and leaves "B".
    const QString joined = (m_field->text() + QStringLiteral("\n\n") + added).trimmed();
    m_field->setText(joined);
    // Puts the cursor behind the added text, ready for more typing.
    if (QPlainTextEdit *edit = m_field->textEdit())
        edit->moveCursor(QTextCursor::End);
    m_field->focusInput();
}
