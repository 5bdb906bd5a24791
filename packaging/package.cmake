# The Debian package, built by tools/make-packages.sh with CPack's DEB generator.
