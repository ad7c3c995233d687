// A job on Qt's global pool, one through QtConcurrent without a pool, and the allowed forms.
void plantedWorkerPool()
{
    QThreadPool::globalInstance()->start([] {});
    QFuture<int> sum = QtConcurrent::run([] { return 1; });
    // QtConcurrent::run in a comment is no job.
    QFuture<int> allowed = AppWorkers::run([] { return 2; });
    QFuture<int> ownPool = AppWorkers::runOn(GuideWorkers::pool(), [] { return 3; });
}
