#pragma once

#include "controllers/profile/profile_controller.h"
#include "data/models/local/login_local_model.h"
#include "widgets/base/form/vd_form_field.h"

#include <QCoroTask>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class VDFormModel;
class VDFormView;
class VDPrimaryTextButton;
namespace textfields {
class VDTextField;
}

// A profile form over the signed-in record: read-only until Edit; Save sends what changed and
// writes it back into the record. Save stays off until the phone numbers have been split by the
// countries' codes, and while a save runs. A page of this kind gives its field set, the request
// its values make, the call that sends it and the record it leaves behind; the flow is here once.
class ProfileFormPage : public QWidget {
    Q_OBJECT
public:
    ~ProfileFormPage() override;

    [[nodiscard]] bool isEditing() const { return m_isEditing; }
    [[nodiscard]] bool isReady() const { return m_snapshot.isValid(); }
    [[nodiscard]] VDPrimaryTextButton *editButton() const { return m_button; }
    [[nodiscard]] VDFormView *formView() const { return m_view; }
    [[nodiscard]] VDFormModel *formModel() const { return m_model; }
    [[nodiscard]] textfields::VDTextField *field(const QString &key) const;
    // The Edit/Save button.
    void onPressed();
    // Sends the fields when they differ from the last saved state.
    QCoro::Task<void> save();

Q_SIGNALS:
    void saveFinished();

protected:
    struct Heading {
        QString pageName;
        QString buttonName;
        QString title;
        bool canEdit = true;
        // The notification of an accepted save, and the save's name in failure reports.
        QString (*savedText)() = nullptr;
        QString saveContext;
        // The message shown instead of saving when the stored record has no profile or, where the
        // page needs them, no company details.
        QString (*refusedText)() = nullptr;
        bool needsCompany = false;
    };
    ProfileFormPage(const Heading &heading, QWidget *parent);

    // Draws the form with its first values; the page's constructor calls it once.
    void showForm(VDFormFieldSet fields, const QVariantMap &values);

    // The request the values make now (a record compared field by field).
    [[nodiscard]] virtual QVariant request() const = 0;
    // The stored phone values, split into the form once the countries' codes are in.
    [[nodiscard]] virtual QVariantMap storedPhones() const = 0;
    // Sends the request.
    virtual QCoro::Task<void> send(QVariant request, QString token) = 0;
    // Makes the sign-in record after an accepted save from the record as it is then, the record
    // the save started from and the sent request; it runs even when the page has gone meanwhile.
    using RecordWriter =
        std::function<LoginLocalModel(LoginLocalModel current, const LoginLocalModel &before, const QVariant &sent)>;
    [[nodiscard]] virtual RecordWriter recordWriter() const = 0;

private:
    QCoro::Task<void> splitPhones();
    void setEditing(bool editing);
    void updateButton();

    bool m_canEdit = true;
    QString (*m_savedText)() = nullptr;
    QString m_saveContext;
    QString (*m_refusedText)() = nullptr;
    bool m_needsCompany = false;
    bool m_isEditing = false;
    bool m_saving = false;
    QVariant m_snapshot;
    VDPrimaryTextButton *m_button = nullptr;
    VDFormModel *m_model = nullptr;
    VDFormView *m_view = nullptr;
};

// A profile form whose request is one record of type Request, made by the page from its fields
// (currentRecord) and sent by the profile controller's call `sendCall`.
template<class Request>
class ProfileRecordFormPage : public ProfileFormPage {
public:
    // The request the fields give now.
    [[nodiscard]] virtual Request currentRecord() const = 0;

protected:
    using SendCall = QCoro::Task<void> (ProfileController::*)(Request params, QString token);
    ProfileRecordFormPage(const Heading &heading, SendCall sendCall, QWidget *parent)
        : ProfileFormPage(heading, parent), m_sendCall(sendCall)
    {
    }

private:
    [[nodiscard]] QVariant request() const final { return QVariant::fromValue(currentRecord()); }
    QCoro::Task<void> send(QVariant request, QString token) final
    {
        return (ProfileController::instance().*m_sendCall)(request.value<Request>(), std::move(token));
    }

    SendCall m_sendCall;
};
