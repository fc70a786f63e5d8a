/*
 * Registers and unregisters this view with the shared PollTick, and unregisters it on destruction.
 */
#include "ProcessorPoller.h"

ProcessorPoller::~ProcessorPoller()
{
    stopPolling();
}

void ProcessorPoller::startPolling()
{
    tick->add (*this);
}

void ProcessorPoller::stopPolling()
{
    tick->remove (*this);
}

bool ProcessorPoller::isPolling() const
{
    return tick->contains (*this);
}
