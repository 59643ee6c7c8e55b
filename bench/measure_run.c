/* Runs one program and reports its wall time, peak memory and processor time:
 *   measure_run PROGRAM [ARGS...]
 *     ->  "<milliseconds> <maxrss KiB> <exit status> <user + system milliseconds>" on stdout
 * The program's own output goes to /dev/null. A separate small launcher is needed because a
 * child's maxrss starts at the resident size of the process that forked it: measured from
 * game_bench, every child would seem to need as much memory as game_bench itself. */
#define _DEFAULT_SOURCE  /* wait4 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fputs("usage: measure_run PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  struct timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) return 1;
  clock_gettime(CLOCK_MONOTONIC, &t1);
  const double ms = (double)(t1.tv_sec - t0.tv_sec) * 1e3 + (double)(t1.tv_nsec - t0.tv_nsec) / 1e6;
  const double cpu = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                     (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  printf("%.3f %ld %d %.3f\n", ms, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128,
         cpu);
  return 0;
}
