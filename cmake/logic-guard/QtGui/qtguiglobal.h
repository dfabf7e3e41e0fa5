#error "Logic files link Qt6::Core only; move window code into a frm*/kw* file or a widgets/ folder."
