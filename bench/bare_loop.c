/* The floor a poll can reach: open, read one byte, close, back to back on one file.
 * Prints polls per second over the given number of seconds. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: bare_loop FILE SECONDS\n");
    return 2;
  }
  const double seconds = atof(argv[2]);
  unsigned long long polls = 0;
  const double start = now();
  double elapsed = 0;
  do {
    for (int i = 0; i < 1000; ++i) {
      char byte;
      const int fd = open(argv[1], O_RDONLY);
      if (fd < 0 || read(fd, &byte, 1) != 1) {
        perror(argv[1]);
        return 1;
      }
      close(fd);
    }
    polls += 1000;
    elapsed = now() - start;
  } while (elapsed < seconds);
  printf("%.0f\n", polls / elapsed);
  return 0;
}
