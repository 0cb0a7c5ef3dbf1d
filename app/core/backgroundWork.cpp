#include "core/backgroundWork.h"

BackgroundWork::BackgroundWork(QObject *parent) : QObject(parent)
{
    // Two at a time: the UI thread keeps a core of its own on a phone.
    m_pool.setMaxThreadCount(2);
}

BackgroundWork::~BackgroundWork()
{
    m_pool.waitForDone();
}
