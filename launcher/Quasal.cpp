// The program entry: the modules' start-up, the application object, the splash, the message
// loop, and the modules' exit steps in the reverse order.
#include <windows.h>

#include "launcher/Modulos.h"
#include "launcher/Splash.h"
#include "platform/sys/ExceptionBoundary.h"
#include "platform/sys/StartupTimeline.h"
#include "platform/ui/Forms.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  NoteStartupStep("WinMain entered");
  IniModulos();
  GuardedCall(nullptr, [] {
    Application->Initialize();
    Application->SetTitle("Carregando o Quasal Vetrix");
    Application->CreateForm(Form1);
    Application->Run();
  });
  DoneModulos();
  WriteStartupTimeline();
  return 0;
}
