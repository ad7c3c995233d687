// Only the first is refused: it stores into the controller after the wait without looking at its
// guard. The others look first, check the guard in the co_await's own statement, use the
// controller only on a path the wait is not on, or reach it through the guard.
QCoro::Task<void> PlantedController::storesUnguarded()
{
    QPointer<PlantedController> self(this);
    const QList<Record> records = co_await m_local->records();
    m_records = records;
}

QCoro::Task<void> PlantedController::storesGuarded()
{
    QPointer<PlantedController> self(this);
    const QList<Record> records = co_await m_local->records();
    if (!self)
        co_return;
    m_records = records;
    emit recordsChanged();
}

QCoro::Task<void> PlantedController::checksInTheStatement()
{
    QPointer<PlantedController> self(this);
    if (!co_await m_local->hasRecords() || !self)
        co_return;
    m_loaded = true;
}

QCoro::Task<void> PlantedController::usesItOnAnotherPath(bool cached)
{
    if (!cached) {
        co_await QCoro::sleepFor(m_pause);
        co_return;
    }
    m_loaded = true;
}

QCoro::Task<void> PlantedController::reachesItThroughTheGuard(QPointer<PlantedController> self)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (self)
        self->m_loaded = true;
}
