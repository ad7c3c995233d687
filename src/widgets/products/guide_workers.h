#pragma once

class QTextDocument;
class QThreadPool;

// Where the guide's long work runs away from the UI thread: the marking of a section and the
// building of its documents on threads of their own, and the freeing of the documents the view no
// longer needs.
class GuideWorkers final {
public:
    // The threads the marking and the documents are made on. Not the app's worker pool: the
    // documents waiting to be freed wait while these threads are busy, and the app's other jobs
    // would hold them up too. One core fewer than the machine has, so that the UI thread never
    // shares every core with them.
    [[nodiscard]] static QThreadPool &pool();
    // Frees `document` (no parent, not shown by any view, no cursor left on it, no layout holding
    // font engines of the thread it is on) on a thread of its own, once the preparations are
    // done: a large one takes tens of milliseconds to free. From any thread; once the
    // application is closing it is freed at once.
    static void release(QTextDocument *document);
    // Removes the first `items` blocks and tables of the document's top level, whole, and frees
    // them; false, removing nothing, when no block of the top level follows them (what is left
    // goes with the document). The releasing thread takes a document apart so, a slice at a
    // time: the UI thread's allocator takes up the memory it served as it is freed, at its next
    // large allocation, and a whole document freed at once left it tens of thousands of pieces
    // to take up in the middle of a keystroke.
    static bool removeLeadingItems(QTextDocument &document, int items);
    // Told by a view when it starts and stops laying a document out between its frames: the
    // documents waiting to be freed wait for that too.
    static void viewLayingOut(bool layingOut);
    // Takes up on this thread the timers of `document` (and of a twin laid out in its place),
    // which a worker moved here: Qt registers a moved object's timers on its new thread through a
    // queued call, and a timer stopped before that call stays registered for good and fires on the
    // document once it is freed. Before the document is first touched here.
    static void receive(QTextDocument &document);
};
