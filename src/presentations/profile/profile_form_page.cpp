/*
 * Runs the edit and save cycle shared by the profile forms, whose fields, request and sending come
 * from subclasses. showForm loads the values, builds the view and starts splitPhones, which fills
 * in the phones and takes the first snapshot; until then the button is disabled. onPressed toggles
 * editing and, when leaving it, starts save, which compares the request with the snapshot, sends
 * it, updates the sign-in record and keeps the sent request as the new snapshot. Both coroutines
 * check a QPointer after waiting, because the page may be gone by then.
 */
#include "profile_form_page.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/countries_load_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "l10n/text_accessors.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/profile/profile_notify.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_view.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString profileLibrary = QStringLiteral("profile");

// What a failure says, for the log.
QString profileFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppException &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// Stores the sign-in record, once more when the first write fails. The first failure goes to the
// log; a second one to the global error handler.
QCoro::Task<void> storeSignInRecord(LoginLocalModel next, QString context)
{
    // co_await is not allowed inside a catch block, so the failure is kept here and the second
    // write runs after the handler.
    std::exception_ptr first;
    try {
        co_await AuthController::instance().updateLoginModel(next);
        co_return;
    } catch (...) {
        first = std::current_exception();
    }
    qWarning().noquote() << "Storing" << context << "failed, writing once more:" << profileFailureText(first);
    try {
        co_await AuthController::instance().updateLoginModel(next);
    } catch (...) {
        reportUnexpectedError(std::current_exception(), profileLibrary, QStringLiteral("storing ") + context);
    }
}

} // namespace

ProfileFormPage::ProfileFormPage(const Heading &heading, QWidget *parent)
    : QWidget(parent), m_canEdit(heading.canEdit), m_savedText(heading.savedText), m_saveContext(heading.saveContext),
      m_refusedText(heading.refusedText), m_needsCompany(heading.needsCompany)
{
    setObjectName(heading.pageName);
    setAutoFillBackground(true);
    m_button = new VDPrimaryTextButton(Tr::constantEdit(), this);
    m_button->setObjectName(heading.buttonName);
    m_button->setIconGlyph(styles().icons().edit.glyph());
    m_button->setOnPressed([this] { onPressed(); });
    m_button->setVisible(m_canEdit);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    QList<QWidget *> actions;
    // Without the right to edit, the button stays hidden and out of the title bar, but it still
    // exists, so setEditing and updateButton need no null check.
    if (m_canEdit)
        actions.append(m_button);
    column->addWidget(CatalogPageParts::titleBar(heading.title, 500, actions, this));
    m_model = new VDFormModel(this);
}

ProfileFormPage::~ProfileFormPage() = default;

void ProfileFormPage::showForm(VDFormFieldSet fields, const QVariantMap &values)
{
    m_model->load(values);
    m_view = new VDFormView(std::move(fields), m_model, this);
    layout()->addWidget(m_view);
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(m_view, 1);
    // Has to come after m_view is set, since setEditing uses the view without a null check.
    setEditing(false);
    updateButton();
    launchDetached(splitPhones(), profileLibrary, m_saveContext + QStringLiteral(" phones"));
}

textfields::VDTextField *ProfileFormPage::field(const QString &key) const
{
    return m_view ? m_view->editorAs<textfields::VDTextField>(key) : nullptr;
}

QCoro::Task<void> ProfileFormPage::splitPhones()
{
    QPointer self(this);
    // Without the countries the numbers are shown whole, with no code chosen.
    const QStringList codes = co_await CountriesLoadController::instance().phoneCodes();
    if (!self)
        co_return;
    const QVariantMap phones = storedPhones();
    for (auto it = phones.cbegin(); it != phones.cend(); ++it)
        m_model->writeValue(it.key(), it.value());
    m_view->setPhoneCodes(codes);
    // The snapshot is the state the numbers arrived in.
    m_model->markClean();
    m_snapshot = request();
    updateButton();
}

void ProfileFormPage::setEditing(bool editing)
{
    m_isEditing = editing;
    m_button->setText(editing ? Tr::constantSave() : Tr::constantEdit());
    m_view->setEditing(editing);
}

void ProfileFormPage::updateButton()
{
    m_button->setEnabled(m_canEdit && isReady() && !m_saving);
}

void ProfileFormPage::onPressed()
{
    if (!m_canEdit || !isReady() || m_saving)
        return;
    // Read before setEditing flips the flag: with editing on, the press means save; with it off,
    // it only opens the fields.
    const bool saving = m_isEditing;
    setEditing(!m_isEditing);
    if (saving)
        launchDetached(save(), profileLibrary, m_saveContext + QStringLiteral(" save"));
}

QCoro::Task<void> ProfileFormPage::save()
{
    QPointer self(this);
    const auto record = AuthController::instance().loginModel();
    if (!record || !record->profile || (m_needsCompany && !record->profile->general)) {
        ProfileNotify::error(m_refusedText());
        co_return;
    }
    const QVariant sent = request();
    // An unchanged request ends here, with no call, no notice and no saveFinished signal.
    if (isReady() && sent == m_snapshot)
        co_return;
    // What the code after the send needs is copied into the coroutine now, because the record is
    // written even when the page has been destroyed and its members are gone.
    const QVariantMap sentValues = m_model->values();
    const QString context = m_saveContext;
    const QString savedNote = m_savedText();
    const RecordWriter write = recordWriter();
    m_saving = true;
    updateButton();
    std::exception_ptr failure;
    try {
        co_await send(sent, record->token.value_or(QString()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // The server holds the change: the record is written, whether or not the page still exists.
        const LoginLocalModel current = AuthController::instance().loginModel().value_or(*record);
        co_await storeSignInRecord(write(current, *record, sent), context);
        ProfileNotify::success(savedNote);
    } else {
        ProfileNotify::failure(failure, context + QStringLiteral(" save"));
    }
    if (!self)
        co_return;
    m_saving = false;
    if (!failure) {
        m_snapshot = sent;
        // Passes the values read before the send, which belong to the sent request, not whatever
        // the form holds after the waits.
        m_model->markClean(sentValues);
    } else if (!m_isEditing) {
        m_model->restore();
    }
    updateButton();
    Q_EMIT saveFinished();
}
