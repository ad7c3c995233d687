#pragma once

#include <QTextDocument>

// The document of one shown guide section. It may be built in a worker and handed to the view;
// whatever thread asks it for a resource, it serves only pictures embedded in the markup or read
// from its folder, and a blank of the asked kind for anything else, so it never opens an address
// itself.
class GuideTextDocument final : public QTextDocument {
    Q_OBJECT
public:
    explicit GuideTextDocument(QString resourceFolder, QObject *parent = nullptr);

    // The largest picture drawn, embedded or read from the folder.
    static constexpr qint64 kMaxImageBytes = qint64(8) * 1024 * 1024;
    // The resource rule: a picture for an embedded one or a file inside `folder` (none: embedded
    // pictures only), never a file outside it, a link leading out of it, a special file or a
    // network address; an empty value of the resource's kind for anything else.
    [[nodiscard]] static QVariant resourceIn(const QString &folder, int type, const QUrl &name);

    // Set by a view that shows the document. Its blocks' layouts then hold that thread's font
    // engines, which are freed with them and may only be freed there: the document may go to
    // another thread to be freed only once letGoOfLayouts has been run to its end on this one.
    void setShown() { m_shown = true; }
    // Set by a view that may keep cursors of its own into the document after it stops showing it
    // (a double click's word, a triple click's block, the link last reached with the keyboard):
    // the document is then freed on its own thread, where those cursors are used.
    void setHeldByCursors() { m_heldByCursors = true; }
    [[nodiscard]] bool isHeldByCursors() const { return m_heldByCursors; }
    // Frees the blocks' layouts, with their hold on the font engines, block after block from
    // where the last call stopped (the twin's first), until `budgetNs` have passed; true once
    // every block is done. For a document no view shows any more.
    bool letGoOfLayouts(qint64 budgetNs);

    // Takes `twin`, a document built alike from the same markup, as the one laid out in its
    // place (GuideLaidOutLayout): from here on a change to this document's text or formats is to
    // be made to the twin too. Before the document is shown.
    void setLaidOutTwin(GuideTextDocument *twin);
    // Lays the twin out in full at `width`, on the thread the document is on.
    void layOutTwin(qreal width);
    [[nodiscard]] GuideTextDocument *laidOutTwin() const { return m_twin; }
    // The document whose layout is the one drawn: the twin, or this one without a twin.
    [[nodiscard]] QTextDocument *laidOut() { return m_twin ? static_cast<QTextDocument *>(m_twin) : this; }
    // Whether another thread may free the document: no cursor of a view left in it, and no
    // layout holding this thread's font engines.
    [[nodiscard]] bool mayBeFreedElsewhere() const { return !m_heldByCursors && (!m_shown || m_layoutsLetGo); }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    const QString m_resourceFolder;
    bool m_shown = false;
    bool m_heldByCursors = false;
    bool m_layoutsLetGo = false;
    int m_nextBlock = 0;
    // A child of this document.
    GuideTextDocument *m_twin = nullptr;
};
