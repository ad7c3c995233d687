#pragma once

#include "data/models/general/access_level_enum.h"
#include "data/models/remote/profile/profile_user_access_level_remote_model.h"
#include "data/models/remote/profile/update_user_access_settings_params_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QHash>

#include <optional>
#include <exception>

class NoResultFoundWidget;
class QCheckBox;
class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;

// The access-level editor of one team user: loads the user's rights, shows them as check boxes
// (each group only where the signed-in company may grant it), and sends the whole set on
// "Update". A failed load shows its text and Retry.
class ProfileUserAccessLevelSettingsRootWidget final : public QDialog {
    Q_OBJECT
public:
    ProfileUserAccessLevelSettingsRootWidget(QString userName, QString department, QString partnerId, QString userId,
                                             QWidget *parent = nullptr);
    ~ProfileUserAccessLevelSettingsRootWidget() override;

    enum class Shows { loading, failed, editor };
    [[nodiscard]] Shows shows() const { return m_shows; }
    // The box of a single right or of a module's View ("view") or Edit ("edit") flag, by the key it
    // is sent under; none when the editor has no such box.
    [[nodiscard]] QCheckBox *box(const QString &key, const QString &part = {}) const;
    [[nodiscard]] QCheckBox *priceBox(const QString &key) const { return m_priceBoxes.value(key); }
    // The request the boxes give now.
    [[nodiscard]] UpdateUserAccessSettingsParamsModel request() const;
    QCoro::Task<void> load();
    QCoro::Task<void> update();
    // The failed load's text: the connection sentence only for a lost connection.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);

Q_SIGNALS:
    void loaded();
    void updateFinished(bool saved);

private:
    void buildEditor(const ProfileUserAccessLevelRemoteModel &levels);
    void clearEditor();
    // The title with the close button; Cancel and Update.
    QHBoxLayout *editorTitleRow();
    QHBoxLayout *editorButtonsRow();

    QString m_userName;
    QString m_department;
    QString m_partnerId;
    QString m_userId;
    bool m_isAdmin = false;
    bool m_isPartner = false;
    bool m_isInternalStaff = false;
    bool m_busy = false;
    Shows m_shows = Shows::loading;
    UpdateUserAccessSettingsListParamsModel m_loaded;
    QHash<QString, QCheckBox *> m_boxes;
    QHash<QString, QCheckBox *> m_priceBoxes;
    QStackedLayout *m_stack = nullptr;
    NoResultFoundWidget *m_failureMessage = nullptr;
    QWidget *m_editorPage = nullptr;
    QVBoxLayout *m_editorColumn = nullptr;
};
