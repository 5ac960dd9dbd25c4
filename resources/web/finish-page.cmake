# Writes the site's page with the size of the program just linked:
# cmake -DPAGE=... -DPROGRAM=... -DSITE_PAGE=... -P finish-page.cmake
file(SIZE ${PROGRAM} QUORVANE_PROGRAM_BYTES)
configure_file(${PAGE} ${SITE_PAGE} @ONLY)
