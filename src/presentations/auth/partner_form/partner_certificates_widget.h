#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class PartnerCertificatesSection;
class QVariantAnimation;

// The partner application's documents: four sections (registration certificates, required;
// logo; profile; partner certificates), each with its files picked through the native file
// dialog, a table of name and size, View, Remove and Clear All. Files over 5 MB carry a warning
// and are never read.
class PartnerCertificatesWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PartnerCertificatesWidget(QWidget *parent = nullptr);

    // Adds files to section `index` (0 to 3) as the file dialog would hand them over.
    void addPickedFiles(int index, const QStringList &paths);
    [[nodiscard]] PartnerCertificatesSection *section(int index) const { return m_sections[std::size_t(index)]; }

private:
    std::array<PartnerCertificatesSection *, 4> m_sections{};
};

// One section of the documents panel.
class PartnerCertificatesSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapseMs = 400;

    PartnerCertificatesSection(int index, QWidget *parent = nullptr);

    void addPickedFiles(const QStringList &paths);
    void removeAt(int row);
    void clearAll();
    void toggleExpanded();

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] QWidget *table() const { return m_table; }
    [[nodiscard]] QWidget *clearAllButton() const { return m_clearAll; }
    [[nodiscard]] bool isGlowing() const;
    // Whether the warning mark of row `row` glows.
    [[nodiscard]] bool isWarningGlowing(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void onUploadPressed();
    void showExpansion(qreal value);

    int m_index;
    bool m_expanded = true;
    QWidget *m_glow = nullptr;
    QWidget *m_clearAll = nullptr;
    QWidget *m_arrow = nullptr;
    QWidget *m_table = nullptr;
    QVariantAnimation *m_collapse = nullptr;
    QList<QWidget *> m_warnings;
};
