#pragma once

#include "data/models/entities/crm/crm_label_customer_entity.h"
#include "data/models/remote/params/crm_params_models.h"

#include <QCoroTask>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BuildLabelCustomersListViewWidget;
class CrmColorPickerWidget;
class QLabel;
class QListWidget;
class QStackedWidget;
struct CRMLabelLocalModel;
class QVBoxLayout;
class VDPrimaryTextButton;
class VDSwitchWidget;
class VDTabController;
namespace textfields {
class VDTextField;
}

// The label manager: the user's labels (searched by name) beside the editor of the selected one
// (name, colour, global for administrators, delete, and the customers who carry it, ticked in
// the label's customers list), new labels added first as "Label n", and "Update", which sends
// every changed label with its customer changes. Embedded in the CRM settings dialog, or in a
// dialog of its own, which adds "Cancel".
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
        // The channels as stored, sent back as they are while the colour is the stored one: a
        // QColor keeps 16 bits a channel, so 0.5 read into one comes back as 0.5000076295109483.
        std::optional<CrmColorChannels> storedChannels;
        bool storedGlobal = false;
        // The customers the save adds to the label or removes from it.
        QList<CRMLabelCustomerEntity> customers;
    };

    static constexpr auto temporaryIdPrefix = "MY_LABEL_CUSTOM_ID_PREFIX";
    // The label status that lists no customer: a label not yet stored has none.
    static constexpr auto noLabelStatus = "N/A";

    // What the manager shows of its labels: the loader, the failure with "Retry", "No labels
    // available", or the labels with the editor.
    enum class LabelsState { loading, failed, empty, shown };

    CrmLabelsManagerWidget(bool isEmbedded, std::function<void()> onUpdated, QWidget *parent = nullptr);

    [[nodiscard]] LabelsState labelsState() const;
    // The labels task again: the stored labels, after the CRM load and the user's labels from
    // the server when the record holds none.
    void reloadLabels();

    [[nodiscard]] bool isEmbedded() const { return m_embedded; }
    [[nodiscard]] const QList<Entity> &labels() const { return m_labels; }
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] bool hasUnsavedEdits() const;
    // Every title, trimmed, is set and no two are equal ignoring case.
    [[nodiscard]] static bool validLabels(const QList<Entity> &labels);
    // The label status a label's customers are listed by: its stored title, trimmed, or "N/A".
    [[nodiscard]] static QString labelStatusOf(const Entity &label);

    void addLabel();
    // A new label, not yet stored: "Label n" for n labels, a palette colour, a temporary id.
    [[nodiscard]] Entity generateNewLabel() const;
    // After `id` was deleted: it leaves the list; when it was selected the selection goes to the
    // label now at its place, else to the first label, else to a new label appended.
    void labelDeleted(const QString &id);
    void select(int index);
    void setTitle(const QString &title);
    void setGlobal(bool global);
    void update();
    void deleteSelected();

    // The sidebar's search: the labels whose name matches stay listed, until the labels change.
    void setSidebarSearch(const QString &text);
    // The labels the sidebar lists (indexes into labels()), in its order: global, then personal.
    [[nodiscard]] QList<int> sidebarLabels() const;
    // The sidebar's rows as shown, captions included.
    [[nodiscard]] QStringList sidebarTexts() const;

    // The view of the selected label's customers and the All view's search.
    [[nodiscard]] LabelCustomersViewEnum customersView() const { return m_view; }
    void setCustomersView(LabelCustomersViewEnum view);
    void setCustomersSearch(const QString &text);
    [[nodiscard]] BuildLabelCustomersListViewWidget *customersList() const;
    [[nodiscard]] QLabel *recordsFoundLabel() const { return m_recordsFound; }

signals:
    // "Cancel" of the dialog form.
    void cancelRequested();

private:
    QCoro::Task<void> send();
    QCoro::Task<void> loadLabels();
    void buildStatePages();
    // The stored labels as the working list (labels not yet stored kept in front); the selection
    // stays on its label, else the first global label, else the first.
    void showStoredLabels(const QList<CRMLabelLocalModel> &stored);
    QCoro::Task<void> remove(Entity label);
    // Runs `request` with the manager busy: true once it went through; a failure is reported
    // and gives false. The widget may be gone when it returns.
    QCoro::Task<bool> busyRequest(const std::function<QCoro::Task<void>()> &request);
    void buildSidebar(QWidget *side);
    void buildEditor();
    [[nodiscard]] QVBoxLayout *buildNameBox();
    void refreshSidebar();
    void refreshEditor();
    void rebuildCustomers();
    void updateRecordsFound();
    // The labels changed: the sidebar lists them all again.
    void labelsEdited();
    [[nodiscard]] std::optional<QString> titleError(int index) const;
    [[nodiscard]] int indexOf(const QString &id) const;

    bool m_embedded;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_failedPage = nullptr;
    QWidget *m_emptyPage = nullptr;
    QWidget *m_body = nullptr;
    quint64 m_labelsGeneration = 0;
    std::function<void()> m_onUpdated;
    QList<Entity> m_labels;
    int m_selected = -1;
    QString m_selectedId;
    bool m_started = false;
    bool m_busy = false;
    std::optional<QString> m_sidebarFilter;
    LabelCustomersViewEnum m_view = LabelCustomersViewEnum::label;
    std::optional<QString> m_customersSearch;
    double m_recordsFoundCount = 0;
    textfields::VDTextField *m_sidebarSearch = nullptr;
    QListWidget *m_sidebar = nullptr;
    QWidget *m_editor = nullptr;
    textfields::VDTextField *m_name = nullptr;
    QLabel *m_error = nullptr;
    CrmColorPickerWidget *m_picker = nullptr;
    QLabel *m_globalCaption = nullptr;
    VDSwitchWidget *m_global = nullptr;
    VDPrimaryTextButton *m_delete = nullptr;
    textfields::VDTextField *m_customerSearchField = nullptr;
    VDTabController *m_tabs = nullptr;
    QLabel *m_recordsFound = nullptr;
    QVBoxLayout *m_customersBox = nullptr;
    QPointer<QWidget> m_customers; // the BuildLabelCustomersListViewWidget shown
};
