#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// "Edit Products Settings": which price columns (region, currency, L1, L2, L3, GPL) the editor
// rounds to whole numbers. The choice is saved when the dialog closes, however it closes, and
// only when it differs from the list in force; then onSaved runs. A failed save is reported and
// changes nothing.
class EditProductSettingsDialogWidget final : public QWidget {
    Q_OBJECT
public:
    EditProductSettingsDialogWidget(std::function<void()> onSaved, QWidget *parent = nullptr);

    // Shows the dialog over the window of `context`; returns at once.
    static EditProductSettingsDialogWidget *open(QWidget *context, std::function<void()> onSaved);

    [[nodiscard]] QStringList chosenKeys() const { return m_roundPriceColumns; }
    [[nodiscard]] QTreeWidget *tree() const { return m_tree; }
    // The check boxes' presses: a level key; every key of a currency; every key of a region.
    void toggleKey(const QString &key);
    void toggleKeys(const QStringList &keys);
    // Saves a changed choice (the dialog's close does this); the callback runs once it is stored.
    void saveSettings();

private:
    void syncChecks();

    std::function<void()> m_onSaved;
    QStringList m_roundPriceColumns; // insertion order
    QTreeWidget *m_tree = nullptr;
    bool m_syncing = false;
    bool m_saved = false;
};
