#pragma once

#include <QCoroTask>
#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class CrmColorPickerWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class VDPrimaryTextButton;

// The label manager: the user's labels beside the editor of the selected one (name, colour,
// global for administrators, delete), new labels added first as "Label n", and "Update", which
// sends every changed label. Embedded in the CRM settings dialog.
class CrmLabelsManagerWidget final : public QWidget {
    Q_OBJECT
public:
    struct Entity {
        QString id; // the server's id, or a temporary one for a new label
        QString title;
        QColor color;
        bool isGlobal = false;
        std::optional<QString> storedTitle;
        std::optional<QColor> storedColor;
        bool storedGlobal = false;
    };

    static constexpr auto temporaryIdPrefix = "MY_LABEL_CUSTOM_ID_PREFIX";

    CrmLabelsManagerWidget(std::function<void()> onUpdated, QWidget *parent = nullptr);

    [[nodiscard]] const QList<Entity> &labels() const { return m_labels; }
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] bool hasUnsavedEdits() const;
    // Every title, trimmed, is set and no two are equal ignoring case.
    [[nodiscard]] static bool validLabels(const QList<Entity> &labels);

    void addLabel();
    void select(int index);
    void setTitle(const QString &title);
    void setGlobal(bool global);
    void update();
    void deleteSelected();

private:
    QCoro::Task<void> send();
    QCoro::Task<void> remove(Entity label);
    void refreshSidebar();
    void refreshEditor();
    [[nodiscard]] std::optional<QString> titleError(int index) const;

    std::function<void()> m_onUpdated;
    QList<Entity> m_labels;
    int m_selected = -1;
    bool m_busy = false;
    QListWidget *m_sidebar = nullptr;
    QWidget *m_editor = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_error = nullptr;
    CrmColorPickerWidget *m_picker = nullptr;
    QCheckBox *m_global = nullptr;
    VDPrimaryTextButton *m_delete = nullptr;
};
