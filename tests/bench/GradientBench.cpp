// How long the gradient panel takes to paint: the splash's panel and a large conical one,
// painted again and again into a memory bitmap the way a window asks for it.
//   gradient_bench [--paints N]   (N paints of each; by default 5000 and 200)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "controls/Wyxpanel.h"
#include "platform/ui/Forms.h"
#include "tests/support/GdiCapture.h"

namespace {

void Measure(const char* name, TWYXGradient& panel, int paints) {
  const PaintRecording recording = PaintRecording::Of(panel.Handle());
  PixelBuffer pixels(panel.Width(), panel.Height(), RGB(0, 0, 0));
  pixels.Print(panel.Handle());  // the first paint makes the font and the brushes' first handles
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (int i = 0; i < paints; ++i) pixels.Print(panel.Handle());
  QueryPerformanceCounter(&end);
  const double seconds =
      static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  std::printf("%-28s %4zu fills + %3zu circles per paint, %5d paints, %10.1f us per paint\n", name,
              recording.fills.size(), recording.ellipses.size(), paints, seconds * 1e6 / paints);
}

}  // namespace

int main(int argc, char** argv) {
  int splashPaints = 5000, conicalPaints = 200;
  if (argc == 3 && std::strcmp(argv[1], "--paints") == 0) {
    splashPaints = conicalPaints = std::atoi(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: gradient_bench [--paints N]\n");
    return 2;
  }

  auto form = std::make_unique<TForm>(nullptr);
  form->SetBorderStyle(bsNone);

  auto* splash = form->Make<TWYXGradient>();
  splash->SetParent(form.get());
  splash->SetBounds(0, 0, 293, 17);
  splash->SetAlignment(taRightJustify);
  splash->SetCaption("Aguarde... Carregando o Quasal Vetrix ");
  splash->Font().SetName("Arial");
  splash->Font().SetHeight(-11);
  splash->Font().SetColor(clMaroon);
  splash->SetColorStart(6601975);
  splash->SetColorEnd(8711165);
  splash->SetMinIncrement(1);

  auto* conical = form->Make<TWYXGradient>();
  conical->SetParent(form.get());
  conical->SetBounds(0, 0, 1000, 1000);
  conical->SetGradientType(gtConical);

  Measure("splash 293x17, bands", *splash, splashPaints);
  Measure("new panel 1000x1000, circles", *conical, conicalPaints);
  return 0;
}
