/* Measures, from outside the program, how long a change of the GPIO value file takes to
 * show on screen: flips the file (atomically, by renaming a prepared one over it) and
 * watches the label's pixels through the X server until the new colour appears.
 *   label_latency VALUE_FILE X Y WIDTH HEIGHT FLIPS
 * (the label's box in root coordinates). Prints "median_ms p99_ms". */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int shows(Display* display, int x, int y, int width, int height, unsigned long rgb) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, (unsigned)width,
                            (unsigned)height, AllPlanes, ZPixmap);
  if (!image) return 0;
  int found = 0;
  for (int row = 0; row < height && !found; ++row)
    for (int column = 0; column < width && !found; ++column)
      found = (XGetPixel(image, column, row) & 0xFFFFFF) == rgb;
  XDestroyImage(image);
  return found;
}

static void set_level(const char* path, char level) {
  char temporary[4096];
  snprintf(temporary, sizeof temporary, "%s.next", path);
  FILE* file = fopen(temporary, "w");
  if (!file || fprintf(file, "%c\n", level) < 0 || fclose(file) != 0 || rename(temporary, path)) {
    perror(path);
    exit(1);
  }
}

static int compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc != 7) {
    fprintf(stderr, "usage: label_latency VALUE_FILE X Y WIDTH HEIGHT FLIPS\n");
    return 2;
  }
  const char* path = argv[1];
  const int x = atoi(argv[2]), y = atoi(argv[3]), width = atoi(argv[4]), height = atoi(argv[5]);
  const int flips = atoi(argv[6]);
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  double* latencies = calloc((size_t)flips, sizeof *latencies);
  for (int i = 0; i < flips; ++i) {
    const char level = (i % 2) ? '1' : '0';
    const unsigned long colour = level == '1' ? 0x008000 : 0x808080;
    usleep(20000 + (unsigned)(rand() % 17000)); /* let the screen settle, at a random phase */
    const double start = now_ms();
    set_level(path, level);
    while (!shows(display, x, y, width, height, colour)) {
      if (now_ms() - start > 2000) {
        fprintf(stderr, "label_latency: no change after 2 s\n");
        return 1;
      }
    }
    latencies[i] = now_ms() - start;
  }
  qsort(latencies, (size_t)flips, sizeof *latencies, compare);
  printf("%.2f %.2f\n", latencies[flips / 2], latencies[(int)(flips * 0.99)]);
  return 0;
}
