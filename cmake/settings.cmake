# Where the product and its makers are found: compiled into the program (the product site) or written
# into the package and its AppStream data (the rest). Each is checked here, so a value can never change
# the shape of what it is put into: an address, a Debian control field, an XML element. The defaults are
# placeholders under the reserved .example domain, which resolves nowhere.
set(_label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
set(_host "${_label}(\\.${_label})*")
set(_path "(/[A-Za-z0-9._~/-]*)?")
function(sorvanto_setting name default description pattern example)
  set(${name} "${default}" CACHE STRING "${description}")
  string(LENGTH "${${name}}" length)
  if(NOT ${name} MATCHES "^${pattern}$" OR length GREATER 253)
    message(FATAL_ERROR "${name} must be ${example}; got '${${name}}'")
  endif()
endfunction()

# The maker's web site. Both product web addresses are built from it, so it must be a bare host name:
# anything else (scheme, port, path, query, spaces) would change the shape of the address.
sorvanto_setting(SORVANTO_PRODUCT_SITE "www.sorvanto.example" "Host name of the product web site" "${_host}"
                 "a bare host name such as www.example.com, without scheme, port, path, query or spaces")
# Who answers for the package (its Maintainer field, changelog and copyright file).
sorvanto_setting(SORVANTO_MAINTAINER "Sorvanto maintainers <maintainers@sorvanto.example>"
                 "Name and address of the package's maintainer" "[A-Za-z0-9][A-Za-z0-9 .'-]* <[A-Za-z0-9._+-]+@${_host}>"
                 "a name and an address such as 'Jane Doe <jane@example.com>'")
# The project's home page (AppStream, the package's Homepage, the copyright file's Source) and the
# screenshot the software centres show: docs/screenshot.png of this repository, where it is served.
sorvanto_setting(SORVANTO_HOMEPAGE "https://www.sorvanto.example/" "The project's home page"
                 "https://${_host}${_path}" "an https address such as https://example.com/sorvanto/")
sorvanto_setting(SORVANTO_SCREENSHOT_URL "https://www.sorvanto.example/docs/screenshot.png"
                 "Where the window's screenshot (docs/screenshot.png) is served"
                 "https://${_host}${_path}/docs/screenshot\\.png"
                 "an https address ending in /docs/screenshot.png")
# The AppStream component id: the reversed domain of the project, then its name.
sorvanto_setting(SORVANTO_APPSTREAM_ID "example.sorvanto.sorvanto" "AppStream component id"
                 "[a-z][a-z0-9]*(\\.[a-z][a-z0-9]*)+\\.[A-Za-z][A-Za-z0-9_]*"
                 "a reversed domain and a name such as com.example.sorvanto")
