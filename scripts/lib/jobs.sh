# The one job limit of every build and test step: VANTORS_JOBS, or the
# number of processors. Source it.
vantors_jobs() { echo "${VANTORS_JOBS:-$(nproc)}"; }
