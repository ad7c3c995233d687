/*
 * Calls the injected steps one after another; a step left unset would throw std::bad_function_call
 * when reached.
 */
#include "host_start_up.h"

int HostStartUp::run() const
{
    setUpConsole();
    enterComApartment();
    const std::vector<std::string> handedOver = arguments();
    if (!createWindow(handedOver)) {
        leaveComApartment();
        return 1;
    }
    runLoop();
    leaveComApartment();
    return 0;
}
