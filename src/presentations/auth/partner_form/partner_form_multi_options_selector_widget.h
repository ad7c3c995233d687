#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;
class QLineEdit;
class QVBoxLayout;

// Chooses several entries of a fixed list. Closed it is a pill with its label and the number
// chosen; open, the pill holds a search field and a panel below it lists the entries with
// Select All and Clear All. It changes the owner's selection in place and reports every change. Without
// `otherCombinable` an entry containing "other" excludes every other choice.
class PartnerFormMultiOptionsSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    struct Config {
        int width = 240;
        bool enabled = true;
        QString label;
        QStringList options;
        // The texts listed and searched, position by position for `options`.
        QStringList displayOptions = {};
        bool otherCombinable = true;
    };

    // The chosen options, read from their owner and written back through its writer.
    struct Selection {
        std::function<QStringList()> read;
        std::function<void(const QStringList &)> write;
    };

    PartnerFormMultiOptionsSelectorWidget(Config config, Selection selection,
                                          std::function<void(const QStringList &)> onChanged,
                                          QWidget *parent = nullptr);
    ~PartnerFormMultiOptionsSelectorWidget() override;

    void setSelectorEnabled(bool enabled);
    [[nodiscard]] bool isOpen() const { return m_panel != nullptr; }
    [[nodiscard]] QFrame *panel() const { return m_panel; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    // The option values of the entries the panel lists now (after the search).
    [[nodiscard]] QStringList listedOptions() const;

    void showSuggestions();
    void hideSuggestions();
    // What a tap on the entry of option value `value`, Select All and Clear All do.
    void tapOption(const QString &value);
    void selectAll();
    void clearAll();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildEntries();
    // Writes the new choice to its owner, then tells and redraws.
    void changed(const QStringList &selected);
    void placeSearchField();
    void placePanel();

    Config m_config;
    Selection m_selection;
    std::function<void(const QStringList &)> m_onChanged;
    QString m_searchText;
    bool m_searched = false;
    QPointer<QFrame> m_panel;
    QLineEdit *m_search = nullptr;
    QWidget *m_entries = nullptr;
    QVBoxLayout *m_entriesLayout = nullptr;
};
