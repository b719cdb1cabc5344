/* Preloaded into the program under test: counts opens of the GPIO value file without
 * changing what the program does, and every COUNT_OPENS_EVERY opens appends a line
 * "opens monotonic-ns resident-kB" to the file named by COUNT_OPENS_OUT. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static const char kValueSuffix[] = "gpio18/value";
static unsigned long long opens;
static unsigned long long every = 10000;
static int out = -1;

static void report(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  long resident_kb = 0;
  FILE* statm = fopen("/proc/self/statm", "r");
  if (statm) {
    long size = 0, resident = 0;
    if (fscanf(statm, "%ld %ld", &size, &resident) == 2) resident_kb = resident * (sysconf(_SC_PAGESIZE) / 1024);
    fclose(statm);
  }
  char line[96];
  int length = snprintf(line, sizeof line, "%llu %lld %ld\n", opens,
                        (long long)now.tv_sec * 1000000000LL + now.tv_nsec, resident_kb);
  if (out >= 0 && write(out, line, (size_t)length) < 0) {
    /* nothing to do: the benchmark sees the gap */
  }
}

__attribute__((constructor)) static void start(void) {
  const char* path = getenv("COUNT_OPENS_OUT");
  const char* step = getenv("COUNT_OPENS_EVERY");
  if (step) every = strtoull(step, NULL, 10);
  if (!every) every = 10000;
  int (*real)(const char*, int, ...);
  *(void**)&real = dlsym(RTLD_NEXT, "open"); /* the POSIX way to take a function from dlsym */
  if (path) out = real(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

static void count(const char* path) {
  const size_t length = strlen(path);
  if (length >= sizeof kValueSuffix - 1 &&
      memcmp(path + length - (sizeof kValueSuffix - 1), kValueSuffix, sizeof kValueSuffix - 1) == 0 &&
      ++opens % every == 0)
    report();
}


/* Both entry points take the mode only with O_CREAT or O_TMPFILE. */
#define FORWARD_OPEN(name)                                                 \
  int name(const char* path, int flags, ...) {                             \
    static int (*real)(const char*, int, ...);                             \
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, #name);                   \
    mode_t mode = 0;                                                       \
    if (flags & (O_CREAT | O_TMPFILE)) {                                   \
      va_list args;                                                        \
      va_start(args, flags);                                               \
      mode = (mode_t)va_arg(args, int);                                    \
      va_end(args);                                                        \
    }                                                                      \
    count(path);                                                           \
    return real(path, flags, mode);                                        \
  }

FORWARD_OPEN(open)
FORWARD_OPEN(open64)
