// rotorfire: the game's executable.
#include "app/register_app.h"
#include "host/app/app_main.h"

int main(int argc, char** argv) {
    app::registerApp();
    return host::runCommandLine(argc, argv);
}
